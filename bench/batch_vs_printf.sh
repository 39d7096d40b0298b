#!/bin/sh
# `values` and `critical` in every format against bench/printf_reference.c,
# a plain C program writing the same bytes with printf, for a million days;
# then the memory of each for a thousand and for a million days.
#
# Each row is the median of PAIRS pairs (default 7), the two programs run
# one after the other, which one goes first alternating, so a change in the
# machine's load falls on both alike. The load and the date are printed with
# the figures. Usage: bench/batch_vs_printf.sh [PROGRAM] [PAIRS]
set -eu
program=${1:-build/default/zorvantic}
pairs=${2:-7}
days=1000000
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cc -O2 -o "$scratch/printf_reference" "$here/printf_reference.c" -lm
person="--birth 1943-03-09 --start 1972-01-01 --today 2026-12-22 --days $days"

. "$(dirname "$0")/paired_runs.sh"

echo "$days days from 1972-01-01; median of $pairs pairs, run alternately"
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC'), load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-16s %12s %12s %8s\n' command zorvantic printf ratio
for command in values critical; do
    for format in text csv json; do
        ours="'$program' $command $person --format $format"
        reference="'$scratch/printf_reference' $command $format $days"
        # The two must write the same bytes, or the figure means nothing.
        sh -c "$ours" >"$scratch/ours"
        sh -c "$reference" >"$scratch/reference"
        cmp -s "$scratch/ours" "$scratch/reference" || { echo "$command $format: not the same bytes" >&2; exit 1; }
        set -- $(paired_runs "$ours" "$reference" "$pairs" "$scratch/times")
        a=$1 b=$2 ratio=$3
        echo "$command $format $a $b $ratio" |
            awk '{ printf "%-16s %9.1f ms %9.1f ms %7.2fx\n", $1 " " $2, $3 / 1e6, $4 / 1e6, $5 }'
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "Maximum resident set size (/usr/bin/time -v)"
printf '%-24s %14s %14s\n' command "1,000 days" "1,000,000 days"
for command in "values --format text" "values --format csv" "values --format json" "critical --format text" \
    "critical --format csv" "critical --format json" "critical --format ics"; do
    sizes=""
    for n in 1000 1000000; do
        /usr/bin/time -v -o "$scratch/time" "$program" $command --birth 1943-03-09 --start 1972-01-01 --days $n \
            --today 2026-12-22 >/dev/null
        sizes="$sizes $(awk -F': ' '/Maximum resident set size/ { print $2 }' "$scratch/time")"
    done
    echo "$command $sizes" | awk '{ printf "%-24s %11d kB %11d kB\n", $1 " " $2 " " $3, $4, $5 }'
done
