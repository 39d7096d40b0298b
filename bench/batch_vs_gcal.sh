#!/bin/sh
# The batch commands against gcal over the same 100,077 days (the years
# 1972 to 2245, which gcal lists one year per run), and their memory for a
# thousand and for a million days. Usage: bench/batch_vs_gcal.sh [PROGRAM]
set -eu
program=${1:-build/default/zorvantic}
birth=19430309
first_year=1972
last_year=2245
days=$(( ($(date -u -d "$((last_year + 1))-01-01" +%s) - $(date -u -d "$first_year-01-01" +%s)) / 86400 ))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '0*d1#999 %%,%s\n' "$birth" >"$scratch/bio.rc"

now() { date +%s.%N; }
# The best of three runs of a command line, in seconds.
best_of_three() {
    best=""
    for run in 1 2 3; do
        begin=$(now)
        sh -c "$1" >/dev/null
        end=$(now)
        best=$(echo "$begin $end $best" | awk '{ t = $2 - $1; if ($3 == "" || t < $3) print t; else print $3 }')
    done
    echo "$best"
}

gcal_years="for y in \$(seq $first_year $last_year); do LC_ALL=C gcal --highlighting=no -f '$scratch/bio.rc' -cy %\$y; done"
person="--birth 1943-03-09 --start $first_year-01-01 --days $days --today 2026-12-22"

values_ours=$(best_of_three "'$program' values $person")
values_gcal=$(best_of_three "$gcal_years")
critical_ours=$(best_of_three "'$program' critical $person")
critical_gcal=$(best_of_three "$gcal_years | grep '[1-3]!'")

echo "$days days from $first_year-01-01, best of three runs"
printf '%-10s %12s %12s %8s\n' command zorvantic gcal ratio
for row in "values $values_ours $values_gcal" "critical $critical_ours $critical_gcal"; do
    echo "$row" | awk '{ printf "%-10s %10.1f ms %9.1f ms %7.0fx\n", $1, $2 * 1000, $3 * 1000, $3 / $2 }'
done

echo
echo "Maximum resident set size (/usr/bin/time -v)"
printf '%-24s %14s %14s\n' command "1,000 days" "1,000,000 days"
for command in "values --format text" "values --format csv" "values --format json" "critical --format json" "critical --format ics"; do
    sizes=""
    for n in 1000 1000000; do
        /usr/bin/time -v -o "$scratch/time" "$program" $command --birth 1943-03-09 --start 1972-01-01 --days $n \
            --today 2026-12-22 >/dev/null
        sizes="$sizes $(awk -F': ' '/Maximum resident set size/ { print $2 }' "$scratch/time")"
    done
    echo "$command $sizes" | awk '{ printf "%-24s %11d kB %11d kB\n", $1 " " $2 " " $3, $4, $5 }'
done
