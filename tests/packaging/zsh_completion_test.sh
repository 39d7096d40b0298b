#!/bin/bash
# The zsh completion, run by zsh itself: an interactive zsh in a tmux pane
# is given a partial command line and Tab, and the pane must show what the
# completion offers, for every place an option is taken as the option
# table lists them (LISTING). Skipped (77) without zsh or tmux.
# Usage: zsh_completion_test.sh COMPLETION_DIR [PROGRAM [LISTING]]
set -u
completion_dir=$1
command -v zsh >/dev/null && command -v tmux >/dev/null || exit 77
scratch=$(mktemp -d)
socket="zsh-completion-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
cat >"$scratch/.zshrc" <<RC
fpath=("$completion_dir" \$fpath)
autoload -Uz compinit && compinit -u -d "$scratch/.zcompdump"
zstyle ':completion:*' list-separator '--'
LISTMAX=0
PS1='ready%% '
RC

tmux -L "$socket" new-session -d -s idle -x 200 -y 50 "sleep 600"

failed=0
case_number=0
# expect WORDS_SHOWN WORDS_NOT_SHOWN PARTIAL_LINE: a fresh zsh for each.
expect() {
    local shown=$1 absent=$2 line=$3 pane="" tries word missing
    local session="case$((case_number += 1))"
    tmux -L "$socket" new-session -d -s "$session" -x 200 -y 50 \
        "env -i HOME=$scratch ZDOTDIR=$scratch TERM=xterm LANG=C.UTF-8 PATH=$PATH XDG_DATA_HOME=${XDG_DATA_HOME:-} zsh -i"
    for tries in $(seq 100); do
        pane=$(tmux -L "$socket" capture-pane -p -t "$session")
        [[ $pane == *ready%* ]] && break
        sleep 0.1
    done
    tmux -L "$socket" send-keys -t "$session" -l "$line"
    tmux -L "$socket" send-keys -t "$session" Tab
    for tries in $(seq 100); do
        pane=$(tmux -L "$socket" capture-pane -p -t "$session")
        missing=""
        for word in $shown; do [[ $pane == *"$word"* ]] || missing="$missing $word"; done
        [ -z "$missing" ] && break
        sleep 0.1
    done
    tmux -L "$socket" kill-session -t "$session"
    if [ -n "$missing" ]; then
        echo "'$line': not offered:$missing"
        echo "$pane"
        failed=1
    fi
    # Words that must not be offered are looked for as offers: at the start
    # of a listed row (descriptions may name other options).
    for word in $absent; do
        if grep -q -- "^$word" <<<"$pane"; then
            echo "'$line': offered $word, which does not apply"
            failed=1
        fi
    done
}

# A unique word is completed in the line itself.
expect "zorvantic critical" "" "zorvantic cr"
# The descriptions keep their apostrophes.
expect "critical triple values compat chart cycles'" "--keys" "zorvantic "
expect "--keys --graphics --version --birth --today --language" "--days --min" "zorvantic -"
expect "--birth --start --days --min --name --format --today --language" "--keys --graphics --with --png" "zorvantic critical --"
expect "--birth --with --format" "--start --days --png" "zorvantic compat --"
expect "text csv json ics" "" "zorvantic critical --birth 1/1/90 --format="
expect "text json" "csv ics" "zorvantic triple --format="
expect "auto kitty sixel braille blocks" "" "zorvantic --graphics="
expect "--with --with-name person's" "--days" "zorvantic chart --with"
expect "text png" "csv" "zorvantic chart --format="
expect "--picture-limit" "--days" "zorvantic --pic"
expect "add list remove default" "" "zorvantic people "
expect "--birth --replace --today --language" "--keys --person" "zorvantic people add Ivan --"
expect "install uninstall list" "--keys" "zorvantic remind "

# Every place an option is taken offers what the option table says it
# takes (the listing's third field; --help apart, which zsh lists as -h).
if [ $# -ge 3 ]; then
    while IFS='|' read -r words own taken; do
        expect "${taken% --help}" "" "zorvantic ${words:+$words }--"
    done < <("$3")
fi

# The names come from the book, read through the program.
if [ $# -ge 2 ]; then
    source "$(dirname "$0")/completion_book.sh"
    make_completion_book "$scratch" "$2" || failed=1
    expect "Ivan Olga Мария" "--keys" "zorvantic --person "
    expect 'zorvantic compat --with-person Olga\ Petrova' "" "zorvantic compat --with-person Ol"
    expect "Ivan Olga Мария" "" "zorvantic people remove "
fi
exit $failed
