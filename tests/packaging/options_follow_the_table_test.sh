#!/bin/bash
# The shells' completions and the manual follow the option table, command
# by command: bash and fish offer, after "--", exactly the options each
# place takes, and the manual's SYNOPSIS names exactly the options its help
# lists. (zsh is held to the same listing in zsh_completion_test.sh.)
# Usage: options_follow_the_table_test.sh LISTING COMPLETION_DIR MAN_SOURCE
# Skipped (77) without bash-completion or fish.
set -u
export LC_ALL=C.UTF-8
listing=$1
completion_dir=$2
man_source=$3
source /usr/share/bash-completion/bash_completion 2>/dev/null || exit 77
command -v fish >/dev/null || exit 77
source "$completion_dir/zorvantic"

failed=0
sorted() { tr ' ' '\n' | grep -v '^$' | sort -u | tr '\n' ' '; }
same() {
    local what=$1 want got
    want=$(sorted <<<"$2")
    got=$(sorted <<<"$3")
    if [ "$want" != "$got" ]; then
        echo "$what: the table has '$want', but '$got'"
        failed=1
    fi
}

source "$(dirname "$0")/bash_offered.sh"

# The SYNOPSIS paragraph of the command: from its first line to the blank
# line after it.
synopsis_of() {
    awk -v head="*zorvantic${1:+ $1}*" '
        /^# / { inside = ($0 == "# SYNOPSIS"); next }
        inside && index($0, head) == 1 { taking = 1 }
        inside && taking && /^$/ { exit }
        inside && taking' "$man_source" | grep -oE -- '--[a-z-]+' | tr '\n' ' '
}

lines=$("$listing") || { echo "the listing failed"; exit 1; }
[ -n "$lines" ] || { echo "the listing is empty"; exit 1; }
while IFS='|' read -r words own taken; do
    shown=${words:-the program}
    same "bash, $shown" "$taken" "$(offered zorvantic $words --)"
    same "fish, $shown" "$taken" "$(fish --no-config -c "source '$completion_dir/zorvantic.fish'; complete -C 'zorvantic ${words:+$words }--'" 2>/dev/null | cut -f1 | tr '\n' ' ')"
    same "the manual's SYNOPSIS, $shown" "$own" "$(synopsis_of "$words")"
done <<<"$lines"
exit $failed
