#!/bin/bash
# The bash completion offers the commands, each command's own options and
# the values an option takes. Skipped (77) without bash-completion.
set -u
# The names below are offered as typed only where a UTF-8 locale is set;
# C.UTF-8 is on every Debian system. Where none is set, see the end.
export LC_ALL=C.UTF-8
source /usr/share/bash-completion/bash_completion 2>/dev/null || exit 77
source "$1"

source "$(dirname "$0")/bash_offered.sh"

failed=0
expect() {
    local want=$1
    shift
    local got
    got=$(offered "$@")
    if [ "$got" != "$want" ]; then
        echo "'$*': wanted '$want', got '$got'"
        failed=1
    fi
}

expect "critical" zorvantic cr
expect "--birth --person --start --days --min --name --format --alarm --today --language --help" zorvantic critical --
expect "--birth --person --with --with-person --format --today --language --help" zorvantic compat --
expect "text csv json ics" zorvantic critical --birth 1/1/90 --format ""
expect "text csv json" zorvantic values --format ""
expect "text json" zorvantic triple --format ""
expect "--with --with-person --with-name --width" zorvantic chart --w
expect "text png" zorvantic chart --format ""
expect "--picture-limit" zorvantic --pic
expect "1 2 3" zorvantic critical --min ""
expect "--keys" zorvantic --ke
expect "ru en" zorvantic --language ""
expect "en" zorvantic values --language e
expect "--language" zorvantic chart --la
expect "" zorvantic critical --birth ""
expect "people" zorvantic pe
expect "add list remove default --today --language --help" zorvantic people ""
expect "--birth --replace --today --language --help" zorvantic people add Ivan -
expect "text csv json" zorvantic people list --format ""
expect "--none --today --language --help" zorvantic people default -
expect "install uninstall list --person --birth --name --days --min --notify --language --today --help" zorvantic remind ""
expect "--person --at --days --min --language --today --help" zorvantic remind install -
expect "1 2 3" zorvantic remind install --min ""

# The names come from the book, read through the program: a stand-in on
# PATH lists a book as the program does.
if [ $# -ge 2 ]; then
    source "$(dirname "$0")/completion_book.sh"
    book_home=$(mktemp -d)
    trap 'rm -rf "$book_home"' EXIT
    make_completion_book "$book_home" "$2" || failed=1
    "$2" people default Ivan || failed=1
    expect 'Ivan Olga\ Petrova Мария' zorvantic --person ""
    expect 'Olga\ Petrova' zorvantic compat --birth 1/1/90 --with-person O
    expect 'Ivan' zorvantic chart --with-person I
    expect 'Мария' zorvantic people remove М
    expect 'Ivan Olga\ Petrova Мария' zorvantic people default ""

    # Where no locale is set (a cron job, a container) bash quotes the
    # Cyrillic name byte by byte; what it offers must still be the name.
    LC_ALL=C
    got=$(offered zorvantic people remove М)
    if [ "$got" != "\$'\\320\\234\\320\\260\\321\\200\\320\\270\\321\\217'" ]; then
        echo "no locale: wanted the name quoted byte by byte, got '$got'"
        failed=1
    fi
    eval "words=($got)"
    [ "${words[0]:-}" = "Мария" ] || { echo "no locale: '$got' does not stand for Мария"; failed=1; }
fi
exit $failed
