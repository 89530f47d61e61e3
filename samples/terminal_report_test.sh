#!/usr/bin/env bash
# Runs the report of the sample in a real terminal (a detached tmux session
# of 80 x 25) and checks what the terminal shows: the heading, and a name
# with an accented letter turned from code page 437 into UTF-8.
# Usage: terminal_report_test.sh KINFOLIO SAMPLE_DIR WORK_DIR
set -euo pipefail
kinfolio=$1 sample=$2 work=$3

if ! command -v tmux >/dev/null; then
  echo "tmux is not installed"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
cp "$sample"/*.DAT "$work"/
session="kinfolio-test-$$"
socket="$work/tmux.sock"
trap 'tmux -S "$socket" kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

tmux -S "$socket" new-session -d -s "$session" -x 80 -y 25 \
  "LANG=C.UTF-8 '$kinfolio' report '$work' 39 --date 12-20-2026 | grep -E 'Relatives of|LLER|Index of' ; echo DONE; sleep 30"
for _ in $(seq 1 100); do
  screen=$(tmux -S "$socket" capture-pane -p -t "$session")
  grep -q DONE <<<"$screen" && break
  sleep 0.1
done

fail=0
expect() {
  if ! grep -qF -- "$1" <<<"$screen"; then
    echo "the terminal does not show: $1"
    fail=1
  fi
}
expect "Relatives of Samuel HARTWELL  12-20-2026"
expect "85.  Otto MüLLER (1910-1975)"
expect "MüLLER, Otto - gc"
expect "Index of Names"
if ((fail)); then
  echo "--- the terminal showed:"
  echo "$screen"
  exit 1
fi
echo "the terminal shows the report as expected"
