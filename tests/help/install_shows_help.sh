#!/bin/sh
# Installs the build into a scratch prefix and starts the installed program
# from another directory: it must show the shipped help file of its
# language, the Russian one or, with --language en, the English one.
# The three shells' completions go where each shell looks for them.
# Usage: install_shows_help.sh CMAKE BUILD_DIR SHIPPED_HELP_FILE SHIPPED_ENGLISH_HELP_FILE COMPLETION_DIR [EMULATOR]
# EMULATOR: the command a cross build's programs run under, as words.
set -eu
cmake=$1
build=$2
shipped=$3
shipped_english=$4
completion=$5
emulator=${6:-}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
test -x "$scratch/prefix/bin/zorvantic" || { echo "bin/zorvantic not installed"; exit 1; }
cmp "$shipped" "$scratch/prefix/share/zorvantic/ZORHELP.HLP" || { echo "help file not installed"; exit 1; }
cmp "$shipped_english" "$scratch/prefix/share/zorvantic/ZORHLPEN.HLP" || { echo "English help file not installed"; exit 1; }
cmp "$completion/zorvantic" "$scratch/prefix/share/bash-completion/completions/zorvantic" || exit 1
cmp "$completion/_zorvantic" "$scratch/prefix/share/zsh/vendor-completions/_zorvantic" || exit 1
cmp "$completion/zorvantic.fish" "$scratch/prefix/share/fish/vendor_completions.d/zorvantic.fish" || exit 1

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
# Name, birth date, today as the start date, then entry 8 and Enter.
printf 'Ivan\n1/1/90\n\n8\n' > keys
status=0
# shellcheck disable=SC2086 # the emulator's words are meant to split
$emulator "$scratch/prefix/bin/zorvantic" --keys keys --today 2026-12-22 --dump screen || status=$?
test "$status" = 3 || { echo "exit status $status, wanted 3 (keys ran out in the help)"; exit 1; }
grep -q 'Zorvantic - биоритмы: краткая справка' screen || { echo "help not shown:"; cat screen; exit 1; }
status=0
# shellcheck disable=SC2086
$emulator "$scratch/prefix/bin/zorvantic" --language en --keys keys --today 2026-12-22 --dump screen || status=$?
test "$status" = 3 || { echo "exit status $status, wanted 3 (keys ran out in the English help)"; exit 1; }
grep -q 'Zorvantic - biorhythms: a short guide' screen || { echo "English help not shown:"; cat screen; exit 1; }
echo "installed program shows its help"
