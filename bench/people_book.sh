#!/bin/sh
# The people book at 1,000, 10,000 and 60,000 names and at its largest (a
# 1 MiB book): the CPU time of reading it whole (people list), looking a
# name up (critical --person NAME --days 1), a name it does not hold (the
# nearest names told), and adding one (read, checked, written and renamed
# under the lock). Each is the median of RUNS runs (default 9), less the
# same command's run with no book, which is starting the program: what is
# left grows with the book, and is to stay within LIMIT_MS (50) at 1 MiB.
# Usage: bench/people_book.sh [PROGRAM] [RUNS]
set -eu
program=${1:-build/default/zorvantic}
runs=${2:-9}
limit_ms=50
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cc -O2 -o "$scratch/cpu_time" "$here/cpu_time.c"
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The CPU time of a command, run $runs times against the book in $1.
timed() {
    book=$1
    shift
    i=0
    while [ $i -lt "$runs" ]; do
        XDG_DATA_HOME=$book "$scratch/cpu_time" "$program" "$@" || true
        i=$((i + 1))
    done | median
}
# A book of $2 people, one a line as the book writes them, named by their
# number in letters ("b", "ba", ..., "dmkn"): 62,301 of them fill 1 MiB.
make_book() {
    mkdir -p "$1/zorvantic"
    awk -v n="$2" 'function name(i,  s) { s = ""; do { s = sprintf("%c", 97 + i % 26) s; i = int(i / 26) } while (i > 0); return s }
        BEGIN { for (i = 1; i <= n; i++) printf "%04d-%02d-%02d %s\n", 1900 + i % 120, 1 + i % 12, 1 + i % 28, name(i) }' \
        >"$1/zorvantic/people.txt"
}
name_of() { awk -v i="$1" 'BEGIN { s = ""; do { s = sprintf("%c", 97 + i % 26) s; i = int(i / 26) } while (i > 0); print s }'; }

echo "people book, CPU time less the same command with no book, median of $runs runs; at 1 MiB within ${limit_ms} ms"
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC'), load before: $(cut -d' ' -f1-3 /proc/loadavg)"
mkdir -p "$scratch/none"
list0=$(timed "$scratch/none" people list)
look0=$(timed "$scratch/none" critical --birth 1943-03-09 --days 1)
printf '%-8s %9s %10s %10s %10s %10s\n' names bytes list "look up" unknown add
over=""
for names in 1000 10000 60000 62301; do
    book=$scratch/book$names
    make_book "$book" $names
    bytes=$(wc -c <"$book/zorvantic/people.txt")
    list=$(timed "$book" people list)
    look=$(timed "$book" critical --person "$(name_of $((names / 2)))" --days 1)
    # A name it lacks: the nearest are looked for across the book.
    unknown=$(CPU_TIME_STATUS=2 timed "$book" critical --person "zzzzq" --days 1)
    # Each add is undone by hand, so every run adds to the same book.
    cp "$book/zorvantic/people.txt" "$scratch/kept"
    i=0
    while [ $i -lt "$runs" ]; do
        XDG_DATA_HOME=$book "$scratch/cpu_time" "$program" people add "new person" --birth 1980-01-01
        cp "$scratch/kept" "$book/zorvantic/people.txt"
        i=$((i + 1))
    done | median >"$scratch/add"
    add=$(cat "$scratch/add")
    echo "$names $bytes $list $look $unknown $add $list0 $look0" |
        awk '{ printf "%-8s %9s %7.1f ms %7.1f ms %7.1f ms %7.1f ms\n", $1, $2, ($3 - $7) / 1e6, ($4 - $8) / 1e6,
               ($5 - $8) / 1e6, ($6 - $7) / 1e6 }'
    if [ "$names" = 62301 ]; then
        for t in "$list $list0" "$look $look0" "$unknown $look0" "$add $list0"; do
            echo "$t" | awk -v l="$limit_ms" '{ exit !(($1 - $2) / 1e6 > l) }' && over="$over $names"
        done
    fi
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ -z "$over" ] || { echo "over ${limit_ms} ms at 1 MiB"; exit 1; }
echo "every one within ${limit_ms} ms at 1 MiB"
