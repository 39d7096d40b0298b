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
expect "chart compat critical people remind triple values" "zorvantic "
expect "--alarm --birth --person --start --days --min --name --format --today --language --help" "zorvantic critical --"
expect "--birth --person --start --format --today --language --help" "zorvantic triple --"
expect "--birth --person --with --with-person --format --today --language --help" "zorvantic compat --"
expect "--birth --person --start --with --with-person --with-name --name --format --width --png --size --today --language --help" "zorvantic chart --"
expect "--today --keys --dump --png --size --graphics --picture-limit --name --birth --person --start --version --language --help" "zorvantic --"
expect "text png" "zorvantic chart --format "
expect "text csv json ics" "zorvantic critical --birth 1/1/90 --format "
expect "text csv json" "zorvantic values --format "
expect "text json" "zorvantic compat --format "
expect "1 2 3" "zorvantic critical --min "
expect "auto kitty sixel braille blocks" "zorvantic --graphics "
expect "ru en" "zorvantic values --language "
expect "add list remove default" "zorvantic people "
expect "--birth --replace --today --language --help" "zorvantic people add Ivan --"
expect "--format --today --language --help" "zorvantic people list --"
expect "text csv json" "zorvantic people list --format "
expect "install uninstall list" "zorvantic remind "
expect "--today --help" "zorvantic remind list --"

# The names come from the book, read through the program.
if [ $# -ge 2 ]; then
    source "$(dirname "$0")/completion_book.sh"
    book_home=$(mktemp -d)
    trap 'rm -rf "$book_home"' EXIT
    make_completion_book "$book_home" "$2" || failed=1
    # complete -C lists a name with a blank as it is; fish escapes it on the line.
    got=$(fish --no-config -c "source '$completion'; complete -C 'zorvantic compat --with-person '" | cut -f1)
    [ "$got" = $'Ivan\nOlga Petrova\nМария' ] || { echo "--with-person offered '$got'"; failed=1; }
    expect "Ivan" "zorvantic --person I"
    expect "Мария" "zorvantic people remove М"
    expect "Ivan" "zorvantic people default Iv"
fi
exit $failed
