#!/bin/sh
# The program of a cross build gives the same bytes as the build machine's
# own: the scripted runner's screen dumps and pictures of the cycle chart and
# the compatibility test, and the chart and compat commands, for people
# across the calendar (steep and flat curve stretches, both centuries, the
# far years).
#   same_as_reference.sh PROGRAM REFERENCE_PROGRAM
# Exits 77 (skipped) when the reference program has not been built.
set -eu
program=$(realpath "$1")
reference=$(realpath "$2" 2>/dev/null || echo "$2")
[ -x "$reference" ] || { echo "SKIPPED: no reference program at $reference (build the default preset first)"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Birth date, start date (D/M/YYYY as typed at the prompts).
PEOPLE="1/1/1990:8/3/1990 9/3/1943:11/7/1972 29/2/1800:1/3/1800 31/12/2099:22/12/2126 17/5/1970:24/12/2026 1/1/9000:5/6/9999"

failures=0
run_both() {
    name=$1
    shift
    for side in program reference; do
        mkdir -p "$scratch/$side"
        if [ "$side" = program ]; then bin=$program; else bin=$reference; fi
        (cd "$scratch/$side" && "$bin" "$@" >"$name.out" 2>"$name.err") || echo "exit $?" >>"$scratch/$side/$name.out"
    done
}

i=0
for person in $PEOPLE; do
    i=$((i + 1))
    birth=${person%%:*}
    start=${person##*:}
    # Today is the start date, so that every birth is in the past.
    today=$(echo "$start" | awk -F/ '{printf "%04d-%02d-%02d", $3, $2, $1}')
    # Entry 1, the chart; then entry 7 with a second person.
    printf 'Ivan\n%s\n\n1\n' "$birth" >"$scratch/chart$i.keys"
    printf 'Ivan\n%s\n\n7\nPetr\n17/5/1970\n' "$birth" >"$scratch/compat$i.keys"
    for what in chart compat; do
        run_both "$what$i" --keys "$scratch/$what$i.keys" --today "$today" --dump "$what$i.dump" --png "$what$i.png"
    done
    run_both "command_chart$i" chart --birth "$birth" --today "$today" --png "command_chart$i.png"
    run_both "command_with$i" chart --birth "$birth" --with 17/5/1970 --today "$today" --png "command_with$i.png"
    run_both "command_compat$i" compat --birth "$birth" --with 17/5/1970 --today "$today"
done

files=$(cd "$scratch/reference" && ls)
for f in $files; do
    if ! cmp -s "$scratch/program/$f" "$scratch/reference/$f"; then
        echo "differs from the reference: $f"
        failures=$((failures + 1))
    fi
done
count=$(echo "$files" | wc -w)
pictures=$(cd "$scratch/reference" && ls ./*.png 2>/dev/null | wc -l)
[ "$pictures" -ge 12 ] || { echo "only $pictures pictures were written"; exit 1; }
[ "$failures" = 0 ] || exit 1
echo "$count files, $pictures of them pictures, the same bytes as the reference"
