#!/bin/bash
# The fish completion, run by fish itself: `complete -C` on a partial
# command line lists exactly what an interactive fish offers at Tab.
# Skipped (77) without fish.
set -u
completion=$1
command -v fish >/dev/null || exit 77

failed=0
expect() {
    local want=$1 line=$2 got
    got=$(fish --no-config -c "source '$completion'; complete -C '$line'" | cut -f1 | sort | tr '\n' ' ')
    want=$(tr ' ' '\n' <<<"$want" | sort | tr '\n' ' ')
    if [ "$got" != "$want" ]; then
        echo "'$line': wanted '$want', got '$got'"
        failed=1
    fi
}

expect "critical" "zorvantic cr"
expect "chart compat critical triple values" "zorvantic "
expect "--birth --start --days --min --name --format --today --language --help" "zorvantic critical --"
expect "--birth --start --format --today --language --help" "zorvantic triple --"
expect "--birth --with --format --today --language --help" "zorvantic compat --"
expect "--birth --start --with --with-name --name --format --width --png --size --today --language --help" "zorvantic chart --"
expect "--today --keys --dump --png --size --graphics --picture-limit --name --birth --start --version --language --help" "zorvantic --"
expect "text png" "zorvantic chart --format "
expect "text csv json ics" "zorvantic critical --birth 1/1/90 --format "
expect "text csv json" "zorvantic values --format "
expect "text json" "zorvantic compat --format "
expect "1 2 3" "zorvantic critical --min "
expect "auto kitty sixel braille blocks" "zorvantic --graphics "
expect "ru en" "zorvantic values --language "
exit $failed
