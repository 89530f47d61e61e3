#!/usr/bin/env bash
# The interactive program in a real terminal: a detached tmux session of
# 80 x 25 in a UTF-8 locale runs it on a copy of the sample database, types
# keys and reads the screen. Checks the menus, a report of a typed RIN, the
# printer setup and the KINDRA.CFG it saves, a field search, a normal end,
# and Ctrl-C in the middle of the reports of a RIN list; after both ends the
# terminal settings must be those from before.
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

start() {  # start NAME: the program in a fresh session
  session=$1
  tmux -S "$socket" new-session -d -s "$session" -x 80 -y 25 \
    "trap : INT; stty -g >'$work/$session.before'; LANG=C.UTF-8 '$kinfolio' --printer '$work/printer.out' '$work/db'; \
     echo EXIT=\$?; stty -g >'$work/$session.after'; sleep 60"
}
capture() { screen=$(tmux -S "$socket" capture-pane -p -t "=$session:"); }
keys() { tmux -S "$socket" send-keys -t "=$session:" "$@"; }
# Waits up to 10 s until the screen shows the text.
wait_for() {
  for _ in $(seq 1 100); do
    capture
    grep -qF -- "$1" <<<"$screen" && return 0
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
  for _ in $(seq 1 50); do [[ -s "$work/$session.after" ]] && break; sleep 0.1; done
  if ! cmp -s "$work/$session.before" "$work/$session.after"; then
    echo "$session: the terminal settings changed: $(cat "$work/$session.before") -> $(cat "$work/$session.after" 2>/dev/null)"
    fail=1
  fi
}

# --- Menus, Know RIN, the report, the printer setup, a search, the end.
start main
wait_for "What is the location of the output?"
expect "* Kinfolio *"
expect "Personal Ancestral File (tm)"
expect "<Character> ↑ ↓ or ◄─┘"
expect "▓▓▓▓"
keys 1
wait_for "Identify Starting Individual"
keys 1
wait_for "Which RIN?"
keys 3 9 Enter
wait_for "Is this the individual? (Y/N)"
expect "Individual Search"
expect "Surname: Hartwell          Given1: Samuel"
keys y
wait_for "Hit <Enter>"
expect "MüLLER, Otto - gc"
expect "Hit any key to quit"
keys Enter
wait_for "Identify Starting Individual"

keys 4
wait_for "What is the location of the output?"
keys 2
wait_for "Output to the printer will be:"
expect "Present values:"
keys 4
wait_for "Number of lines for top margin:"
keys 9 Enter
wait_for "  9 lines"
keys s
for _ in $(seq 1 50); do [[ -f "$work/db/KINDRA.CFG" ]] && break; sleep 0.1; done
expected_cfg=$'N\r\n 1 \r\n\\015\\   \\   \\   \\   \r\n 1 \r\n\\018\\   \\   \\   \\   \r\n 9 \r\n 6 \r\n 0 \r\n 0 \r\n 66 \r\n 80 \r\n'
if [[ "$(cat "$work/db/KINDRA.CFG" 2>/dev/null)" != "${expected_cfg%$'\n'}" ]]; then
  echo "KINDRA.CFG is not as saved:"; od -c "$work/db/KINDRA.CFG" || true
  fail=1
fi
keys 0
wait_for "Identify Starting Individual"

keys 2
wait_for "F1 - Search"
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
keys 0
wait_for "EXIT=0"
same_settings

# --- Ctrl-C while the reports of a long RIN list run.
for _ in $(seq 1 20000); do printf "39\r\n"; done >"$work/db/INPUT.RIN"
rm -f "$work/printer.out"
start ctrlc
wait_for "What is the location of the output?"
keys 1
wait_for "Identify Starting Individual"
keys 3
wait_for "Location and name of input file:"
keys Enter
wait_for "Hit any key to quit"
sleep 0.3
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
