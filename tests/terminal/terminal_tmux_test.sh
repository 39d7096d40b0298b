#!/bin/bash
# End-to-end run in a real terminal: tmux runs the program, the test types
# into it and reads the screen back, and the terminal modes (stty -g inside
# the pane) must be the same before and after. The keypad is tried under
# the tmux and screen terminal types, Ctrl-Z and fg under an interactive
# shell.
#   terminal_tmux_test.sh PATH-TO-ZORVANTIC
# KEEP_WORK=1 keeps the files the pane wrote (modes, status, stderr).
set -u

program=${1:?usage: terminal_tmux_test.sh PATH-TO-ZORVANTIC}
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIPPED: tmux is not installed (make test installs it)"
    exit 77
fi

work=$(mktemp -d)
socket="zorvantic-test-$$-$RANDOM"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    tmux_ kill-server >/dev/null 2>&1
    if [ -n "${KEEP_WORK:-}" ]; then echo "files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    echo "---- screen ----"
    tmux_ capture-pane -p -t "$session" 2>/dev/null
    echo "----------------"
    failures=$((failures + 1))
}

# Runs the command every 0.1 s until it succeeds or 20 s pass.
wait_until() {
    local deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Polls the pane until it shows the text (fixed string) or 20 s pass.
pane_shows() { tmux_ capture-pane -p -t "$session" | grep -qF -- "$1"; }
wait_for() { wait_until pane_shows "$1"; }

# The pane line (1-based screen row + 1) with its colours as escape sequences.
pane_line_with_colours() { tmux_ capture-pane -p -e -t "$session" | sed -n "$1p"; }

# Starts the program in a new 80x25 session of that name (a new server
# right after kill-server could race the old one's exit); the pane lives
# on after the program so its screen and the files it wrote can be read.
#   start_session NAME [ROWS [TERM [ARGUMENTS]]]
session=""
start_session() {
    session=$1
    local rows=${2:-25} term=${3:-} arguments=${4:-}
    rm -f "$work"/before "$work"/after "$work"/status "$work"/stderr
    tmux_ new-session -d -s "$session" -x 80 -y "$rows" \
        "stty -g >'$work/before'; env -u LC_ALL LANG=C.UTF-8 ${term:+TERM=$term} '$program' --today 2026-12-22 $arguments 2>'$work/stderr'; \
         echo \$? >'$work/status'; stty -g >'$work/after'; echo 'pane: program ended'; exec sleep 600"
}

# After the program ended: its exit status and the modes as they were found.
expect_ending() {
    local expected_status=$1
    wait_for "pane: program ended" || { fail "the program did not end"; return; }
    local status
    status=$(cat "$work/status")
    [ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"
    cmp -s "$work/before" "$work/after" ||
        fail "terminal modes changed: before $(cat "$work/before"), after $(cat "$work/after")"
    # The program's screen is gone (it used the alternate screen).
    tmux_ capture-pane -p -t "$session" | grep -qF "Zorvantic Version 3.0" && fail "the program's screen was left behind"
    [ -s "$work/stderr" ] && fail "unexpected standard error: $(cat "$work/stderr")"
}

# The start-up dialog's answers: name, birth date, today as the start.
type_dialog() {
    tmux_ send-keys -t "$session" -l "Ivan"
    tmux_ send-keys -t "$session" Enter
    wait_for "Ваш день рождения   (ДД/ММ/ГГ):" || fail "no birth-date prompt"
    tmux_ send-keys -t "$session" -l "1/1/90"
    tmux_ send-keys -t "$session" Enter
    wait_for "Дата начала счета :" || fail "no start-date prompt"
    tmux_ send-keys -t "$session" Enter
    wait_for " 1: Кривые Биоритмов" || fail "no menu"
}

echo "== the dialog, the menu and the exit through entry 9 =="
start_session menu
wait_for "Введите имя :" || fail "no name prompt"
type_dialog
# Whole rows at their columns (capture-pane drops trailing blanks).
expect_row() {
    local row=$1 column=$2 text=$3 shown wanted
    shown=$(tmux_ capture-pane -p -t "$session" | sed -n "$((row + 1))p")
    wanted="$(printf '%*s' "$column" '')$text"
    [ "$shown" = "$wanted" ] || fail "row $row is '$shown', expected '$wanted'"
}
expect_row 3 27 " Zorvantic Version 3.0"
expect_row 4 19 " ↑, ↓ или номер - перемещ., ◄╝ -выбор"
expect_row 7 23 " 1: Кривые Биоритмов"
expect_row 11 23 " 5: Новая начальная дата"
expect_row 15 23 " 9: ВЫХОД из программыаммы"
# Rows 7.. hold the entries: pane lines 8.. . The highlight is red.
highlighted() { pane_line_with_colours $((8 + $1)) | grep -qF "48;5;124"; }
tmux_ send-keys -t "$session" Down Down
wait_until highlighted 2 || fail "Down Down did not highlight entry 3"
highlighted 0 && fail "entry 1 still highlighted after Down Down"
tmux_ send-keys -t "$session" Up
wait_until highlighted 1 || fail "Up did not highlight entry 2"
tmux_ send-keys -t "$session" 9 Enter
wait_for "ВЫ  УВЕРЕНЫ (Y или N) ?" || fail "no exit question"
tmux_ send-keys -t "$session" n
wait_for " 9: ВЫХОД из программыаммы" || fail "N did not go back to the menu"
highlighted 8 || fail "entry 9 not highlighted after N"
tmux_ send-keys -t "$session" Enter
wait_for "ВЫ  УВЕРЕНЫ (Y или N) ?" || fail "no exit question the second time"
tmux_ send-keys -t "$session" y
expect_ending 0

echo "== Ctrl-C at the name prompt =="
start_session ctrl-c
wait_for "Введите имя :" || fail "no name prompt"
tmux_ send-keys -t "$session" -l "Iv"
tmux_ send-keys -t "$session" C-c
expect_ending 130

echo "== every menu entry at 80x24 =="
start_session short 24
wait_for "Введите имя :" || fail "no name prompt at 80x24"
expect_row 2 27 " Zorvantic Version 3.0"
type_dialog
# The menu loses its empty row 24 only: every other row where it was.
expect_row 3 27 " Zorvantic Version 3.0"
expect_row 4 19 " ↑, ↓ или номер - перемещ., ◄╝ -выбор"
expect_row 15 23 " 9: ВЫХОД из программыаммы"
# Runs menu entry $1 and waits for each of the texts in turn.
run_entry() {
    local entry=$1 text
    shift
    tmux_ send-keys -t "$session" "$entry" Enter
    for text in "$@"; do wait_for "$text" || fail "entry $entry at 80x24 does not show '$text'"; done
}
# A key, then the menu again.
back_to_menu() {
    tmux_ send-keys -t "$session" "$@"
    wait_for " 9: ВЫХОД из программыаммы" || fail "no menu after $*"
}
run_entry 1 "Графики для    65   дней с  Втр 15 Дек 2026" "Физ" "Любая кнопка-продолжение"
back_to_menu Space
run_entry 2 "Критические за200   дней с  Втр 22 Дек 2026" "Любая кнопка-продолжение"
# The list's row 23 is the one left out: its key line shows on row 23.
expect_row 23 26 "Любая кнопка-продолжение"
back_to_menu Space
run_entry 3 "Вдвойне и Втройне критические" "Любая кнопка-продолжение"
back_to_menu Space
run_entry 4 "Пнд  1 Ноя 2038" "Любая кнопка-продолжение"
back_to_menu Space
run_entry 5 "Введите новую дату отсчета  (DD/MM/YY):"
tmux_ send-keys -t "$session" -l "8/3/90"
back_to_menu Enter
run_entry 6 "Новое имя :"
tmux_ send-keys -t "$session" -l "Petr"
tmux_ send-keys -t "$session" Enter
wait_for "Нов. дата рождения (ДД/ММ/ГГ):" || fail "entry 6 asks no birth date"
tmux_ send-keys -t "$session" -l "1/1/91"
back_to_menu Enter
run_entry 7 "Второе имя ддля теста :"
tmux_ send-keys -t "$session" -l "Olga"
tmux_ send-keys -t "$session" Enter
wait_for "Его(ее) дата рождения(ДД/ММ/ГГ):" || fail "entry 7 asks no birth date"
tmux_ send-keys -t "$session" -l "1/1/70"
tmux_ send-keys -t "$session" Enter
wait_for "Любая кнопка-продолжение" || fail "entry 7 shows no chart"
back_to_menu Space
run_entry 8 "Программа считает три биоритма" "Нажать X - возврат в меню, другая кнопка-продолж."
back_to_menu x
run_entry 9 "ВЫ  УВЕРЕНЫ (Y или N) ?"
tmux_ send-keys -t "$session" y
expect_ending 0

for term in tmux-256color screen; do
    echo "== the dialog on the keypad under TERM=$term =="
    start_session "keypad-$term" 25 "$term"
    wait_for "Введите имя :" || fail "no name prompt"
    tmux_ send-keys -t "$session" -l "Ivan"
    tmux_ send-keys -t "$session" KPEnter
    wait_for "Ваш день рождения   (ДД/ММ/ГГ):" || fail "keypad Enter did not end the name"
    tmux_ send-keys -t "$session" KP1 KP/ KP1 KP/ KP9 KP0
    wait_for "1/1/90" || fail "keypad digits did not type 1/1/90"
    tmux_ send-keys -t "$session" KPEnter
    wait_for "Дата начала счета :" || fail "no start-date prompt"
    tmux_ send-keys -t "$session" KPEnter
    wait_for " 1: Кривые Биоритмов" || fail "no menu"
    tmux_ send-keys -t "$session" KP9 KPEnter
    wait_for "ВЫ  УВЕРЕНЫ (Y или N) ?" || fail "keypad 9 and Enter did not ask to exit"
    tmux_ send-keys -t "$session" y
    expect_ending 0
done

echo "== Ctrl-Z, the shell, fg =="
session=job-control
rm -f "$work"/before "$work"/stopped "$work"/after "$work"/status "$work"/stderr
tmux_ new-session -d -s "$session" -x 80 -y 25 "env -u LC_ALL LANG=C.UTF-8 PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>" || fail "no shell prompt"
# Waits until the shell, not the program, runs in the pane's foreground.
shell_in_foreground() { [ "$(tmux_ display-message -p -t "$session" '#{pane_current_command}')" = bash ]; }
wait_for_shell() { wait_until shell_in_foreground; }
tmux_ send-keys -t "$session" -l "stty -g >'$work/before'"
tmux_ send-keys -t "$session" Enter
tmux_ send-keys -t "$session" -l "'$program' --today 2026-12-22 2>'$work/stderr'"
tmux_ send-keys -t "$session" Enter
wait_for "Введите имя :" || fail "no name prompt"
tmux_ send-keys -t "$session" -l "Iv"
tmux_ send-keys -t "$session" C-z
wait_for "Stopped" || fail "Ctrl-Z did not stop the program"
wait_for_shell || fail "the shell did not get the terminal back"
tmux_ send-keys -t "$session" -l "stty -g >'$work/stopped'"
tmux_ send-keys -t "$session" Enter
wait_until [ -s "$work/stopped" ]
cmp -s "$work/before" "$work/stopped" ||
    fail "terminal modes while stopped: $(cat "$work/stopped"), expected $(cat "$work/before")"
tmux_ send-keys -t "$session" -l "fg"
tmux_ send-keys -t "$session" Enter
wait_for "Введите имя :" || fail "fg did not show the program again"
tmux_ send-keys -t "$session" -l "an"
wait_for "Ivan" || fail "the name typed before Ctrl-Z was lost"
tmux_ send-keys -t "$session" C-c
wait_for_shell || fail "the program did not end"
tmux_ send-keys -t "$session" -l "echo \$? >'$work/status'; stty -g >'$work/after'"
tmux_ send-keys -t "$session" Enter
wait_until [ -s "$work/after" ]
[ "$(cat "$work/status" 2>/dev/null)" = 130 ] || fail "exit status $(cat "$work/status" 2>/dev/null), expected 130"
cmp -s "$work/before" "$work/after" || fail "terminal modes changed after fg and Ctrl-C"
[ -s "$work/stderr" ] && fail "unexpected standard error: $(cat "$work/stderr")"

echo "== --graphics sixel in Debian's tmux, which shows no sixel =="
start_session sixel-in-tmux 25 "" "--graphics sixel"
wait_for "Введите имя :" || fail "no name prompt"
type_dialog
tmux_ send-keys -t "$session" 1 Enter
wait_for "Любая кнопка-продолжение" || fail "entry 1 shows no chart"
# Braille (U+2800..U+28FF: E2 A0..A3 in UTF-8), never a blank screen.
tmux_ capture-pane -p -t "$session" | LC_ALL=C grep -q $'\xe2[\xa0-\xa3]' || fail "the chart is not braille"
[ -s "$work/stderr" ] && fail "standard error written while the terminal was the program's: $(cat "$work/stderr")"
tmux_ send-keys -t "$session" Space
wait_for " 1: Кривые Биоритмов" || fail "no menu after the chart"
tmux_ send-keys -t "$session" 9 Enter
wait_for "ВЫ  УВЕРЕНЫ (Y или N) ?" || fail "entry 9 does not ask"
tmux_ send-keys -t "$session" y
wait_for "pane: program ended" || fail "the program did not end"
said="zorvantic: sixel asked for, but this terminal did not say it shows sixel: braille used"
[ "$(cat "$work/stderr")" = "$said" ] || fail "standard error '$(cat "$work/stderr")', expected '$said'"

# Braille grows with the window: at 160x50 the chart is 320x200 dots (a
# dot row for each framebuffer row), at 320x100 640x400 (each pixel one
# dot across and two down), the texts at their places scaled. The pane is
# what `chart --format text --width` writes, whose dots a unit test holds
# to the framebuffer, but for the any-key line the screen keeps.
for size in 160x50 320x100; do
    echo "== the braille chart at $size =="
    columns=${size%x*} rows=${size#*x}
    session=grown-$size
    rm -f "$work/status" "$work/stderr"
    tmux_ new-session -d -s "$session" -x "$columns" -y "$rows" \
        "env -u LC_ALL LANG=C.UTF-8 '$program' --today 2026-12-22 --name Ivan --birth 1/1/90 2>'$work/stderr'; \
         echo \$? >'$work/status'; echo 'pane: program ended'; exec sleep 600"
    wait_for " 1: Кривые Биоритмов" || fail "no menu at $size"
    tmux_ send-keys -t "$session" Enter
    wait_for "Любая кнопка-продолжение" || fail "entry 1 shows no chart at $size"
    tmux_ capture-pane -p -t "$session" >"$work/pane"
    "$program" --today 2026-12-22 chart --birth 1/1/90 --width "$columns" >"$work/text" || fail "chart --format text failed"
    [ "$(wc -l <"$work/pane")" -eq "$rows" ] || fail "the pane has $(wc -l <"$work/pane") rows, not $rows"
    # Text row 24 stands on row (2 * 24 + 1) * rows / 50, counted from 0.
    key_line=$(((2 * 24 + 1) * rows / 50 + 1))
    sed -n "${key_line}p" "$work/pane" | grep -q "Любая кнопка-продолжение" || fail "the any-key line is not on row $key_line"
    diff <(sed "${key_line}d" "$work/pane") <(sed "${key_line}d" "$work/text") >"$work/diff" ||
        fail "the pane at $size is not the chart in braille: $(head -c 600 "$work/diff")"
    widest=$(LC_ALL=C.UTF-8 wc -L <"$work/pane")
    ((widest > columns * 9 / 10)) || fail "the chart spans $widest of $columns columns"
    # A text centred on the screen is centred in the window: its centre
    # within a column of the window's.
    for centred in "Графики для" "Любая кнопка-продолжение"; do
        line=$(grep -F -- "$centred" "$work/pane" | head -1)
        lead=${line%%[! ]*}
        text=${line#"$lead"}
        text=${text%"${text##*[! ]}"}
        twice=$(LC_ALL=C.UTF-8 bash -c 'printf %s "$((2 * ${#1} + ${#2}))"' _ "$lead" "$text")
        ((twice >= columns - 3 && twice <= columns + 3)) ||
            fail "'$centred' at $size is centred at $((twice / 2)) of $columns columns"
    done
    tmux_ send-keys -t "$session" Space
    wait_for " 1: Кривые Биоритмов" || fail "no menu after the chart at $size"
    tmux_ send-keys -t "$session" 9 Enter
    wait_for "ВЫ  УВЕРЕНЫ (Y или N) ?" || fail "entry 9 does not ask at $size"
    tmux_ send-keys -t "$session" y
    wait_for "pane: program ended" || fail "the program did not end at $size"
    [ -s "$work/stderr" ] && fail "unexpected standard error: $(cat "$work/stderr")"
done

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
