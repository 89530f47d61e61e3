#!/usr/bin/env bash
# The interactive program in a real terminal: a detached tmux session of
# 80 x 25 in a UTF-8 locale runs it on a copy of the sample database, types
# keys and reads the screen. Checks the menus and their colours, the cursor
# (hidden in menus, shown at line prompts, its insert-mode style sent on
# entry to a field), a report of a typed RIN, the printer setup and the
# KINDRA.CFG it saves, a field search, a normal end, typed paths beyond
# ASCII, the refusal of a database file as the output file, the keypad under
# terminal descriptions that lack it, the refusal of a file the program
# would read once written and of a directory as the output file, the notes
# after the reports, and Ctrl-C in
# the middle of the reports of a long RIN list, which is read as the reports
# go (the program's memory stays small); after each end the terminal
# settings must be those from before.
# Usage: interactive_program_test.sh KINFOLIO SAMPLE_DIR WORK_DIR
set -euo pipefail
kinfolio=$(realpath "$1") sample=$2 work=$3

if ! command -v tmux >/dev/null; then
  echo "tmux is not installed"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/db"
cp "$sample"/*.DAT "$work/db/"
socket="$work/tmux.sock"
trap 'tmux -S "$socket" kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

session=""
fail=0
screen=""

# start NAME [DB [TERM [PRINTER]]]: the program in a fresh session (DB "" for
# none), the terminal described as TERM (default tmux-256color).
start() {
  session=$1
  local db=${2-$work/db} term=${3:-tmux-256color} printer=${4:-$work/printer.out}
  tmux -S "$socket" new-session -d -s "$session" -x 80 -y 25 \
    "trap : INT; stty -g >'$work/$session.before'; ${program_env:-} TERM=$term LANG=C.UTF-8 '$kinfolio' --printer '$printer' ${db:+"'$db'"}; \
     echo EXIT=\$?; stty -g >'$work/$session.after'; sleep 60"
}
capture() { screen=$(tmux -S "$socket" capture-pane -p -t "=$session:"); }
# The colours in force where TEXT first stands on the screen, as the SGR
# numbers the terminal was sent: "FG/BG" (30-37 and 90-97 / 40-47 and 100-107).
colours_at() {
  local coloured prefix
  coloured=$(tmux -S "$socket" capture-pane -p -e -t "=$session:")
  [[ "$coloured" == *"$1"* ]] || { echo "absent"; return; }
  prefix=${coloured%%"$1"*}
  grep -oE $'\e\\[[0-9;]*m' <<<"$prefix" | tr -d $'\e[m' | awk -F';' '
    BEGIN { fg = "default"; bg = "default" }
    { for (i = 1; i <= NF || i == 1; i++) {
        c = $i + 0
        if ($i == "" || c == 0) { fg = "default"; bg = "default" }
        else if (c == 39) fg = "default"
        else if (c == 49) bg = "default"
        else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97)) fg = c
        else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107)) bg = c
        else if (c == 38 || c == 48) i += 2 } }
    END { print fg "/" bg }'
}
# Waits up to 20 s until TEXT stands in the colours FG/BG; NAME says what.
# The waits are long so that a loaded machine (a sanitizer build beside
# other tests) does not fail a screen that is only slow to come.
expect_colours() {
  local shown=""
  for _ in $(seq 1 200); do
    shown=$(colours_at "$2")
    [[ "$shown" == "$3" ]] && return 0
    sleep 0.1
  done
  echo "$1: \"$2\" is in colours $shown, not $3"
  fail=1
}
# Waits up to 20 s until the terminal's cursor is shown (1) or hidden (0).
expect_cursor() {
  local flag=""
  for _ in $(seq 1 200); do
    flag=$(tmux -S "$socket" display -p -t "=$session:" '#{cursor_flag}')
    [[ "$flag" == "$2" ]] && return 0
    sleep 0.1
  done
  echo "$1: the cursor flag is $flag, not $2"
  fail=1
}
keys() { tmux -S "$socket" send-keys -t "=$session:" "$@"; }
# Waits up to 20 s until the screen shows the text.
wait_for() { wait_until_shown "$1" "$1" rows; }
# The same for a message that wraps over several rows where its words fall
# (a path in it makes the rows depend on where the build directory is): the
# rows are read as one line, the background pattern and runs of blanks as
# one blank.
wait_for_wrapped() { wait_until_shown "$1" "$(sed 's/  */ /g' <<<"$1")" joined; }
# The captured screen, as its rows or joined as above.
screen_as() {
  if [[ $1 == joined ]]; then
    tr '\n' ' ' <<<"$screen" | sed 's/▓/ /g; s/  */ /g'
  else
    printf '%s\n' "$screen"
  fi
}
wait_until_shown() {
  for _ in $(seq 1 200); do
    capture
    grep -qF -- "$2" <<<"$(screen_as "$3")" && return 0
    sleep 0.1
  done
  echo "the terminal never showed: $1"
  echo "--- it showed:"
  echo "$screen"
  fail=1
  return 1
}
expect() {
  if ! grep -qF -- "$1" <<<"$screen"; then
    echo "the terminal does not show: $1"
    echo "$screen"
    fail=1
  fi
}
same_settings() {
  for _ in $(seq 1 200); do [[ -s "$work/$session.after" ]] && break; sleep 0.1; done
  if ! cmp -s "$work/$session.before" "$work/$session.after"; then
    echo "$session: the terminal settings changed: $(cat "$work/$session.before") -> $(cat "$work/$session.after" 2>/dev/null)"
    fail=1
  fi
}

# From "Identify Starting Individual": Know RIN, RIN 39 typed and confirmed,
# until its report is done.
report_on_39() {
  keys 1
  wait_for "Which RIN?"
  keys 3 9 Enter
  wait_for "Is this the individual? (Y/N)"
  keys y
  wait_for "Hit <Enter>"
}
# From "Hit <Enter>" after a report: Change output, Printer, to its setup.
printer_setup_after_report() {
  keys Enter
  wait_for "Identify Starting Individual"
  keys 4
  wait_for "What is the location of the output?"
  keys 2
  wait_for "Output to the printer will be:"
}
# From the output menu: Screen, then File input of the default RIN list.
rin_list_to_screen() {
  wait_for "What is the location of the output?"
  keys 1
  wait_for "Identify Starting Individual"
  keys 3
  wait_for "Location and name of input file:"
  keys Enter
}
# From a menu: Return to System, then the terminal as it was before.
end_program() {
  keys 0
  wait_for "EXIT=0"
  same_settings
}

# --- Menus, Know RIN, the report, the printer setup, a search, the end.
start main
wait_for "What is the location of the output?"
expect "* Kinfolio *"
expect "Personal Ancestral File (tm)"
expect "<Character> ↑ ↓ or ◄─┘"
expect "▓▓▓▓"
# The console's colours reach the terminal: frame 14 on 7, items 0 on 7,
# the highlight 15 on 0 (a 16-colour terminal: bright colours are 90-97).
expect_colours "frame" "╚═" "93/47"
expect_colours "highlighted item" "1.  Screen" "97/40"
expect_colours "plain item" "2.  Printer" "30/47"
expect_cursor "menu" 0
keys Down
expect_colours "item highlighted by Down" "2.  Printer" "97/40"
expect_colours "item left by Down" "1.  Screen" "30/47"
keys Up
expect_colours "item highlighted by Up" "1.  Screen" "97/40"
keys 1
wait_for "Identify Starting Individual"
keys 1
wait_for "Which RIN?"
expect_cursor "line prompt" 1
keys 3 9 Enter
wait_for "Is this the individual? (Y/N)"
expect_colours "alert" "RIN =" "93/41"
expect "Individual Search"
expect "Surname: Hartwell          Given1: Samuel"
keys y
wait_for "Hit <Enter>"
expect "MüLLER, Otto - gc"
expect "Hit any key to quit"
printer_setup_after_report
expect "Present values:"
expect_colours "normal" "Present values:" "37/44"
keys 4
wait_for "Number of lines for top margin:"
keys 9 Enter
wait_for "  9 lines"
keys s
for _ in $(seq 1 200); do [[ -f "$work/db/KINDRA.CFG" ]] && break; sleep 0.1; done
expected_cfg=$'N\r\n 1 \r\n\\015\\   \\   \\   \\   \r\n 1 \r\n\\018\\   \\   \\   \\   \r\n 9 \r\n 6 \r\n 0 \r\n 0 \r\n 66 \r\n 80 \r\n'
if [[ "$(cat "$work/db/KINDRA.CFG" 2>/dev/null)" != "${expected_cfg%$'\n'}" ]]; then
  echo "KINDRA.CFG is not as saved:"; od -c "$work/db/KINDRA.CFG" || true
  fail=1
fi
keys 0
wait_for "Identify Starting Individual"

# The cursor's insert-mode style (a steady underline) is sent when the
# first field is entered, not only after Insert is pressed.
tmux -S "$socket" pipe-pane -O -t "=$session:" "cat >'$work/search.out'"
keys 2
wait_for "F1 - Search"
expect_cursor "field" 1
for _ in $(seq 1 200); do grep -qF $'\e[4 q' "$work/search.out" && break; sleep 0.1; done
tmux -S "$socket" pipe-pane -t "=$session:"
if ! grep -qF $'\e[4 q' "$work/search.out"; then
  echo "entering a field sent no insert-mode cursor style"
  fail=1
fi
keys hartwell Tab samuel F1
wait_for "Is this the match? (Y/N)"
keys y
wait_for "Hit <Enter>"
expect "HARTWELL, Samuel - i"
keys Enter
wait_for "Identify Starting Individual"
# The printer got the report with its top margin of 9.
if ! head -c 2000 "$work/printer.out" | tr -d '\r' | sed -n 10p | grep -q "Relatives of Samuel HARTWELL"; then
  echo "the printer output does not start with 9 empty lines and the heading"
  fail=1
fi
end_program

# --- Typed paths beyond ASCII, and a database file refused as the output.
umlaut="$work/Müller"
cp -r "$work/db" "$umlaut"
start paths ""
wait_for "Where is the PAF database located?"
keys 4
wait_for "Location of PAF database:"
keys -l "$umlaut"
keys Enter
wait_for "What is the location of the output?"
keys 3
wait_for "Location and name of file:"
keys -l "$umlaut/indiv2.dat"
keys Enter
# A long path loses its middle on the three message rows; the end (the
# file it is and why) always shows.
wait_for_wrapped "$(basename "$umlaut")/INDIV2.DAT, which the program reads.  Hit any key to continue."
keys x
wait_for "What is the location of the output?"
if ! cmp -s "$umlaut/INDIV2.DAT" "$sample/INDIV2.DAT"; then
  echo "INDIV2.DAT was changed when typed as the output file"
  fail=1
fi
keys 3
wait_for "Location and name of file:"
keys -l "$umlaut/Résumé.txt"
keys Enter
wait_for "Identify Starting Individual"
report_on_39
if ! grep -q "Relatives of Samuel HARTWELL" "$umlaut/Résumé.txt" 2>/dev/null; then
  echo "the report did not go to the file named as typed: $(ls "$umlaut")"
  fail=1
fi
keys Enter
wait_for "Identify Starting Individual"
end_program

# --- The keypad where the terminal's description lacks it (GNU screen's,
# tmux's): its Enter and digits arrive as Esc O M, Esc O p and so on, and
# are read as Enter and digits, in menus, at line prompts and in fields.
for term in screen tmux-256color; do
  start "keypad-${term%%-*}" "$work/db" "$term"
  wait_for "What is the location of the output?"
  keys KPEnter
  wait_for "Identify Starting Individual"
  keys 1
  wait_for "Which RIN?"
  keys KP3 KP9 KPEnter
  wait_for "Is this the individual? (Y/N)"
  expect "RIN = 39"
  keys n
  wait_for "Identify Starting Individual"
  keys 2
  wait_for "F1 - Search"
  keys hartwell KPEnter samuel F1
  wait_for "Is this the match? (Y/N)"
  expect "RIN = 39"
  keys y
  wait_for "Hit <Enter>"
  keys KPEnter
  wait_for "Identify Starting Individual"
  end_program
done

# --- The output file: where the program would find its configuration or
# its RIN list once written (neither is there yet), and a directory, are
# refused on row 23 before anything is written.
fresh="$work/fresh"
mkdir -p "$fresh/reports"
cp "$sample"/*.DAT "$fresh/"
start refusals "$fresh"
for typed in "$fresh/kindra.cfg" "$fresh/input.rin" "$fresh/reports"; do
  wait_for "What is the location of the output?"
  keys 3
  wait_for "Location and name of file:"
  keys -l "$typed"
  keys Enter
  case $typed in
    */reports) wait_for_wrapped "reports is a directory, not a file.  Hit any key to continue." ;;
    *) wait_for_wrapped "$(basename "$typed" | tr a-z A-Z), which the program reads.  Hit any key to continue." ;;
  esac
  capture
  if ! sed -n 23p <<<"$screen" | grep -q "[^ ▓]"; then
    echo "the refusal of $typed is not on row 23"
    fail=1
  fi
  keys x
done
wait_for "What is the location of the output?"
if [[ -n "$(ls "$fresh" | grep -vx -e NAME2.DAT -e INDIV2.DAT -e MARR2.DAT -e reports)" ]] || [[ -n "$(ls "$fresh/reports")" ]]; then
  echo "a refused output file was written: $(ls -R "$fresh")"
  fail=1
fi
end_program

# --- The notes after the reports: the printer's is shown only when the
# printer got them, and the notes hide none of the report's lines.
last_line=$("$kinfolio" report "$sample" 39 --no-pager | sed "s/ *$//" | grep -v "^$" | tail -1)
printf '39\r\nx\r\n' >"$fresh/INPUT.RIN"
start notes "$fresh" "" /dev/full
rin_list_to_screen
wait_for "Hit <Enter>"
expect "Skipped 1 entry of INPUT.RIN"
if ! grep -qxF -- "$last_line" <<<"$screen"; then
  echo "the report's last line \"$last_line\" is hidden by the notes:"
  echo "$screen"
  fail=1
fi
printer_setup_after_report
keys 0
wait_for "Identify Starting Individual"
report_on_39
expect "The report stopped: cannot write to printer /dev/full"
if grep -qF "Printer output went to" <<<"$screen"; then
  echo "a printer report that failed says the output went to the printer:"
  echo "$screen"
  fail=1
fi
keys Enter
wait_for "Identify Starting Individual"
end_program

# --- Ctrl-C while the reports of a long RIN list run. The list (256 MB) is
# read as the reports go: the program's peak memory stays far below the
# list's size. What it holds is measured above what the same program holds
# with the database open and nothing read yet, so that the sanitizers' own
# memory (their tables grow with the program's code) is not counted.
peak_of_pid() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
# The program waits on an empty FIFO for its list: once its peak stays the
# same while it sleeps there, that is what it holds before reading.
mkfifo "$work/held-list"
"$kinfolio" report "$work/db" --rin-file - -o /dev/null <"$work/held-list" &
waiting=$!
exec 3>"$work/held-list"
base_kb=0
for _ in $(seq 200); do
  sleep 0.1
  now=$(peak_of_pid "$waiting")
  if ((now > 0 && now == base_kb)) && grep -q '^State:[[:space:]]*S' "/proc/$waiting/status"; then
    break
  fi
  base_kb=$now
done
exec 3>&-
wait "$waiting" || true
rm -f "$work/held-list"
{ yes $'39\r' || true; } | head -c 256M >"$work/db/INPUT.RIN"
rm -f "$work/printer.out"
# Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB
# before it is used again: kept small, the peak is the program's own.
program_env="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1"
start ctrlc
program_env=
rin_list_to_screen
wait_for "Hit any key to quit"
sleep 0.3
shell=$(tmux -S "$socket" display -p -t "=$session:" '#{pane_pid}')
program=$(ps -o pid= --ppid "$shell" | head -1 | tr -d ' ')
peak_kb=$(peak_of_pid "$program")
if ((peak_kb == 0 || base_kb == 0 || peak_kb - base_kb > 32 * 1024)); then
  echo "the program's peak memory while reading the RIN list is ${peak_kb} kB," \
    "${base_kb} kB before it read anything"
  fail=1
fi
capture
if grep -qF "Hit <Enter>" <<<"$screen"; then
  echo "the reports of the list ended before Ctrl-C"
  fail=1
fi
keys C-c
wait_for "EXIT=130"
same_settings

if ((fail)); then exit 1; fi
echo "the interactive program behaves as expected in a real terminal"
