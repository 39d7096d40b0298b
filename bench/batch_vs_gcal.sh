#!/bin/sh
# The batch commands, in every format, against gcal over the same 100,077
# days (the years 1972 to 2245): gcal is run once over the whole range of
# years (`1972+2245`), as one run of ours covers it, so neither pays for
# starting more than once. gcal prints its one text listing of every day
# (for `values`), and the same piped through grep for the critical days
# (for `critical`).
#
# Each row is the median of PAIRS pairs (default 7), the two programs run
# one after the other, which one goes first alternating, so a change in the
# machine's load falls on both alike; the ratio is the median of the pairs'
# ratios. The load and the date are printed with the figures.
# Usage: bench/batch_vs_gcal.sh [PROGRAM] [PAIRS]
set -eu
program=${1:-build/default/zorvantic}
pairs=${2:-7}
birth=19430309
first_year=1972
last_year=2245
days=$(( ($(date -u -d "$((last_year + 1))-01-01" +%s) - $(date -u -d "$first_year-01-01" +%s)) / 86400 ))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '0*d1#999 %%,%s\n' "$birth" >"$scratch/bio.rc"

gcal_range="LC_ALL=C gcal --highlighting=no -f '$scratch/bio.rc' -cy $first_year+$last_year"
# gcal must list every day of the range, or the comparison means nothing.
listed=$(sh -c "$gcal_range" | grep -c 'Emo=')
[ "$listed" = "$days" ] || { echo "gcal listed $listed days, not $days" >&2; exit 1; }
person="--birth 1943-03-09 --start $first_year-01-01 --days $days --today 2026-12-22"

. "$(dirname "$0")/paired_runs.sh"

echo "$days days from $first_year-01-01, gcal run once over $first_year+$last_year; median of $pairs pairs, run alternately"
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC'), load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-16s %12s %12s %8s\n' command zorvantic gcal "gcal/ours"
for row in "values text" "values csv" "values json" "critical text" "critical csv" "critical json" "critical ics"; do
    set -- $row
    command=$1 format=$2
    ours="'$program' $command $person --format $format"
    if [ "$command" = values ]; then reference=$gcal_range; else reference="$gcal_range | grep '[1-3]!'"; fi
    set -- $(paired_runs "$ours" "$reference" "$pairs" "$scratch/times")
    a=$1 b=$2 ratio=$4
    echo "$command $format $a $b $ratio" | awk '{ printf "%-16s %9.1f ms %9.1f ms %7.1fx\n", $1 " " $2, $3 / 1e6, $4 / 1e6, $5 }'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
