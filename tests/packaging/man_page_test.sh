#!/bin/bash
# The manual keeps up with the program: every variable the source reads is
# under ENVIRONMENT, every --graphics mode under the terminal, every exit
# status under EXIT STATUS, and every command of EXAMPLES runs as written.
# Usage: man_page_test.sh MAN_SOURCE SOURCE_DIR PROGRAM
set -u
man_source=$1
source_dir=$2
program=$3
failed=0
complain() {
    echo "$*"
    failed=1
}

# The text of one section, from its heading to the next of its level.
section() { awk -v heading="$1" -v level="$2" '
    index($0, level " ") == 1 { inside = ($0 == level " " heading); next }
    level == "##" && /^# / { inside = 0 }
    inside' "$man_source"; }

environment=$(section ENVIRONMENT "#")
for name in $(grep -rhoE 'getenv\("[A-Z_]+"\)' "$source_dir" | sed -E 's/getenv\("([A-Z_]+)"\)/\1/' | sort -u); do
    grep -q "\*$name\*" <<<"$environment" || complain "ENVIRONMENT does not name $name, which the program reads"
done
for name in TERM NO_COLOR TMUX STY; do
    grep -q "\*$name\*" <<<"$environment" || complain "ENVIRONMENT does not name $name"
done

terminal=$(section "The terminal" "##")
for mode in $(grep -oE 'name == "[a-z]+"' "$source_dir/pictures/graphics_mode.cpp" | cut -d'"' -f2); do
    grep -q "^\*$mode\*" <<<"$terminal" || complain "the terminal section does not name --graphics $mode"
done

exit_status=$(section "EXIT STATUS" "#")
statuses_file="$source_dir/os/exit_status.h"
[ -f "$statuses_file" ] || complain "$statuses_file, which lists the exit statuses, is missing"
for status in 0 $(grep -oE '= [0-9]+;' "$statuses_file" | tr -dc '0-9\n') 129 130 143; do
    grep -q "\*$status\*" <<<"$exit_status" || complain "EXIT STATUS does not give status $status"
done

# Each command of EXAMPLES (a fenced line, continued by a backslash), run
# with today fixed in a scratch directory; the interactive ones are left out.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
ln -s "$(realpath "$program")" "$scratch/bin/zorvantic"
section EXAMPLES "#" | awk '
    /^```/ { fenced = !fenced; if (!fenced && line != "") { print line; line = "" } next }
    fenced { sub(/^ +/, ""); if (sub(/\\\\$/, "")) { line = line $0; next } line = line $0 }
' >"$scratch/examples"
ran=0
# The people book of the examples is the scratch directory's own.
while IFS= read -r example; do
    [[ $example =~ ^zorvantic\ (critical|triple|values|compat|chart|people\ add)\  ]] || continue
    (cd "$scratch" && PATH="$scratch/bin:$PATH" XDG_DATA_HOME="$scratch/data" sh -c "$example --today 2026-12-24" \
        >/dev/null 2>"$scratch/err") ||
        complain "example fails: $example: $(cat "$scratch/err")"
    ran=$((ran + 1))
done <"$scratch/examples"
[ "$ran" -ge 3 ] || complain "only $ran examples found to run"
for wanted in "values.*--format csv" "critical.*--format ics" "chart.*--png"; do
    grep -qE "$wanted" "$scratch/examples" || complain "no example of $wanted"
done
[ -s "$scratch/ivan-2027.ics" ] || complain "the calendar example wrote no calendar"
exit $failed
