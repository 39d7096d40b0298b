#!/bin/sh
# `values` and `critical` in every format against bench/lean_reference.c, a
# lean C program writing the same bytes (numbers formatted by hand from
# each day's state into a 64 KiB buffer emptied by write(2)), for a million
# days. The bound: each command's work is to stay within LIMIT (1.3) times
# the reference's; the script says which do not, and fails if any.
#
# A run's time is the CPU time (user and system) of its process, measured
# by bench/cpu_time.c. Each pair runs both programs for the million days
# and for none, the order alternating from pair to pair so that a change
# in the machine's load falls on both alike; each row is the median of
# PAIRS pairs (default 21). "work" is a run's time less the same program's
# run for no day: what is left when the start of the process is taken off,
# which for the program is mostly the dynamic loader relocating the C++
# library, a fixed cost no formatting code changes (about 1.5 ms of CPU
# time against the C program's 1 ms). The whole CPU time and its ratio are
# shown beside it. The load and the date are printed with the figures.
# Usage: bench/batch_vs_lean.sh [PROGRAM] [PAIRS]
set -eu
program=${1:-build/default/zorvantic}
pairs=${2:-21}
limit=1.3
days=1000000
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cc -O2 -o "$scratch/lean_reference" "$here/lean_reference.c" -lm
cc -O2 -o "$scratch/cpu_time" "$here/cpu_time.c"
person="--birth 1943-03-09 --start 1972-01-01 --today 2026-12-22"
cpu() { "$scratch/cpu_time" "$@"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "$days days from 1972-01-01; CPU time, median of $pairs pairs, run alternately; bound ${limit}x on the work"
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC'), load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-16s %12s %12s %7s %12s %12s %7s\n' command zorvantic lean ratio "work: ours" lean ratio
over=""
for command in values critical; do
    for format in text csv json; do
        # The two must write the same bytes, or the figure means nothing.
        "$program" $command $person --days $days --format $format >"$scratch/ours"
        "$scratch/lean_reference" $command $format $days >"$scratch/reference"
        cmp -s "$scratch/ours" "$scratch/reference" || { echo "$command $format: not the same bytes" >&2; exit 1; }
        : >"$scratch/times"
        pair=0
        while [ $pair -lt "$pairs" ]; do
            if [ $((pair % 2)) -eq 0 ]; then
                a=$(cpu "$program" $command $person --days $days --format $format)
                b=$(cpu "$scratch/lean_reference" $command $format $days)
                a0=$(cpu "$program" $command $person --days 0 --format $format)
                b0=$(cpu "$scratch/lean_reference" $command $format 0)
            else
                b0=$(cpu "$scratch/lean_reference" $command $format 0)
                a0=$(cpu "$program" $command $person --days 0 --format $format)
                b=$(cpu "$scratch/lean_reference" $command $format $days)
                a=$(cpu "$program" $command $person --days $days --format $format)
            fi
            echo "$a $b $a0 $b0" >>"$scratch/times"
            pair=$((pair + 1))
        done
        ours=$(cut -d' ' -f1 "$scratch/times" | median)
        lean=$(cut -d' ' -f2 "$scratch/times" | median)
        ratio=$(awk '{ print $1 / $2 }' "$scratch/times" | median)
        ours_work=$(awk '{ print $1 - $3 }' "$scratch/times" | median)
        lean_work=$(awk '{ print $2 - $4 }' "$scratch/times" | median)
        work_ratio=$(awk '{ print ($1 - $3) / ($2 - $4) }' "$scratch/times" | median)
        echo "$command $format $ours $lean $ratio $ours_work $lean_work $work_ratio" |
            awk '{ printf "%-16s %9.1f ms %9.1f ms %6.2fx %9.1f ms %9.1f ms %6.2fx\n",
                   $1 " " $2, $3 / 1e6, $4 / 1e6, $5, $6 / 1e6, $7 / 1e6, $8 }'
        awk -v r="$work_ratio" -v l="$limit" 'BEGIN { exit !(r > l) }' && over="$over $command-$format"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "$over" ]; then
    echo "work over ${limit}x:$over"
    exit 1
fi
echo "every format's work within ${limit}x"
