#!/bin/sh
# `values` and `critical` in every format (the calendar included) against
# bench/lean_reference.c, a lean C program writing the same bytes, for a
# million days: the bound. Each command's work is to stay within LIMIT (1.3)
# times the reference's, in instructions and in CPU time; the script says
# which do not, and fails if any.
#
# "work" is a run less the same program's run for no day (--days 0): what
# is left when starting the process is taken off (for the program mostly
# the dynamic loader relocating the C++ library, measured apart by
# bench/start_up.sh).
# - Instructions: valgrind --tool=callgrind, which the machine's load does
#   not move; one run each.
# - CPU time: user and system of the process (bench/cpu_time.c, no shell
#   between), each pair running both programs for the million days and for
#   none, the order alternating from pair to pair so that a change in the
#   machine's load falls on both alike; the median of PAIRS pairs (default
#   11). The whole CPU time and its ratio are shown beside it.
# The load and the date are printed with the figures.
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
version=$("$program" --version | cut -d' ' -f2)
person="--birth 1943-03-09 --start 1972-01-01 --today 2026-12-22"
cpu() { "$scratch/cpu_time" "$@"; }
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        awk '/Collected/ { print $4 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
have_valgrind=1
command -v valgrind >/dev/null || have_valgrind=0

echo "$days days from 1972-01-01; bound ${limit}x on the work; CPU time the median of $pairs pairs, run alternately"
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC'), load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-15s %12s %12s %6s | %9s %9s %6s | %9s %9s %6s\n' command "CPU: ours" lean ratio "work" lean ratio \
    "instr." lean ratio
over=""
for command in values critical; do
    for format in text csv json ics; do
        [ $command = values ] && [ $format = ics ] && continue
        # The two must write the same bytes, or the figure means nothing.
        "$program" $command $person --days $days --format $format >"$scratch/ours"
        "$scratch/lean_reference" $command $format $days "$version" >"$scratch/reference"
        cmp -s "$scratch/ours" "$scratch/reference" || { echo "$command $format: not the same bytes" >&2; exit 1; }
        : >"$scratch/times"
        pair=0
        while [ $pair -lt "$pairs" ]; do
            if [ $((pair % 2)) -eq 0 ]; then
                a=$(cpu "$program" $command $person --days $days --format $format)
                b=$(cpu "$scratch/lean_reference" $command $format $days "$version")
                a0=$(cpu "$program" $command $person --days 0 --format $format)
                b0=$(cpu "$scratch/lean_reference" $command $format 0 "$version")
            else
                b0=$(cpu "$scratch/lean_reference" $command $format 0 "$version")
                a0=$(cpu "$program" $command $person --days 0 --format $format)
                b=$(cpu "$scratch/lean_reference" $command $format $days "$version")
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
        if [ $have_valgrind = 1 ]; then
            ia=$(instructions "$program" $command $person --days $days --format $format)
            ia0=$(instructions "$program" $command $person --days 0 --format $format)
            ib=$(instructions "$scratch/lean_reference" $command $format $days "$version")
            ib0=$(instructions "$scratch/lean_reference" $command $format 0 "$version")
        else
            ia=0 ia0=0 ib=1 ib0=0
        fi
        echo "$command $format $ours $lean $ratio $ours_work $lean_work $work_ratio $ia $ia0 $ib $ib0" |
            awk '{ printf "%-15s %9.1f ms %9.1f ms %5.2fx | %6.1f ms %6.1f ms %5.2fx | %8.1f M %7.1f M %5.2fx\n",
                   $1 " " $2, $3 / 1e6, $4 / 1e6, $5, $6 / 1e6, $7 / 1e6, $8,
                   ($9 - $10) / 1e6, ($11 - $12) / 1e6, ($9 - $10) / ($11 - $12) }'
        instruction_ratio=$(awk -v a="$ia" -v a0="$ia0" -v b="$ib" -v b0="$ib0" 'BEGIN { print (a - a0) / (b - b0) }')
        awk -v r="$work_ratio" -v i="$instruction_ratio" -v l="$limit" 'BEGIN { exit !(r > l || i > l) }' &&
            over="$over $command-$format"
    done
done
[ $have_valgrind = 1 ] || echo "(no valgrind: no instruction counts)"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "$over" ]; then
    echo "work over ${limit}x:$over"
    exit 1
fi
echo "every format's work within ${limit}x"
