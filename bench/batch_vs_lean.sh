#!/bin/sh
# `values` and `critical` in every format against bench/lean_reference.c, a
# lean C program writing the same bytes (numbers formatted by hand from
# each day's state into a 64 KiB buffer emptied by write(2)), for a million
# days. The bound: each command's CPU time is to stay within LIMIT (1.3)
# times the reference's; the script says which do not, and fails if any.
#
# Each row is the median of PAIRS pairs (default 11), the two programs run
# one after the other, which one goes first alternating, so a change in the
# machine's load falls on both alike; a run's time is the CPU time (user
# and system) of its process, measured by bench/cpu_time.c, the program's
# start-up included. The load and the date are printed with the figures.
# Usage: bench/batch_vs_lean.sh [PROGRAM] [PAIRS]
set -eu
program=${1:-build/default/zorvantic}
pairs=${2:-11}
limit=1.3
days=1000000
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cc -O2 -o "$scratch/lean_reference" "$here/lean_reference.c" -lm
cc -O2 -o "$scratch/cpu_time" "$here/cpu_time.c"
person="--birth 1943-03-09 --start 1972-01-01 --today 2026-12-22 --days $days"

. "$here/paired_runs.sh"
CPU_TIME="$scratch/cpu_time"
MEASURE=cpu_time

echo "$days days from 1972-01-01; CPU time, median of $pairs pairs, run alternately; bound ${limit}x"
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC'), load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-16s %12s %12s %8s\n' command zorvantic lean ratio
over=""
for command in values critical; do
    for format in text csv json; do
        ours="'$program' $command $person --format $format"
        reference="'$scratch/lean_reference' $command $format $days"
        # The two must write the same bytes, or the figure means nothing.
        sh -c "$ours" >"$scratch/ours"
        sh -c "$reference" >"$scratch/reference"
        cmp -s "$scratch/ours" "$scratch/reference" || { echo "$command $format: not the same bytes" >&2; exit 1; }
        set -- $(paired_runs "$ours" "$reference" "$pairs" "$scratch/times")
        a=$1 b=$2 ratio=$3
        echo "$command $format $a $b $ratio" |
            awk '{ printf "%-16s %9.1f ms %9.1f ms %7.2fx\n", $1 " " $2, $3 / 1e6, $4 / 1e6, $5 }'
        awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r > l) }' && over="$over $command-$format"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "$over" ]; then
    echo "over ${limit}x:$over"
    exit 1
fi
echo "every format within ${limit}x"
