#!/bin/sh
# Starting the program, in instructions (valgrind --tool=callgrind, which
# the machine's load does not move): `--version` and `values --days 1`
# against an empty C++ program linked to the same libraries, which is what
# any C++ program of these libraries costs to start (nearly all of it the
# dynamic loader relocating the C++ library). The bound is LIMIT (1.1) times
# the empty program; the script prints the ratios and fails above it.
# Usage: bench/start_up.sh [PROGRAM]
set -eu
program=${1:-build/default/zorvantic}
limit=1.1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
command -v valgrind >/dev/null || { echo "no valgrind: no instruction counts"; exit 0; }
echo 'int main() { return 0; }' >"$scratch/empty.cpp"
# The same libraries, in the program's order, each loaded whether used or not.
libraries=$(ldd "$program" | awk '/=>/ { print $1 }' | sed -nE 's/^lib(.*)\.so\..*$/-l\1/p' |
    grep -v -e '^-lstdc++$' -e '^-lm$' -e '^-lgcc_s$' -e '^-lc$' | tr '\n' ' ')
c++ -O2 -o "$scratch/empty" "$scratch/empty.cpp" -Wl,--no-as-needed $libraries
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/Collected/ { print $4 }'
}
empty=$(instructions "$scratch/empty")
echo "start-up in instructions, measured $(date -u '+%Y-%m-%d %H:%M UTC'); bound ${limit}x an empty C++ program linked to: $libraries"
printf '%-26s %12s %7s\n' run instructions ratio
printf '%-26s %12s %7s\n' "empty C++ program" "$empty" "1.00x"
over=""
for run in "--version" "values --birth 1943-03-09 --days 1"; do
    count=$(instructions "$program" $run)
    ratio=$(awk -v a="$count" -v b="$empty" 'BEGIN { printf "%.2f", a / b }')
    printf '%-26s %12s %6sx\n' "$(echo "$run" | cut -c1-26)" "$count" "$ratio"
    awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r > l) }' && over="$over '$run'"
done
[ -z "$over" ] || { echo "over ${limit}x:$over"; exit 1; }
echo "within ${limit}x"
