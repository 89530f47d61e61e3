#!/usr/bin/env bash
# Runs every benchmark program given, each after a "== PROGRAM" line, even
# when one before it missed a target or broke; then prints the targets
# missed (the FAIL lines) together, and the benchmarks that did not finish,
# and exits 1 if there were any, 0 when every target was met.
# Usage: run_benchmarks.sh PROGRAM...
set -uo pipefail
(($# > 0)) || { echo "usage: $0 PROGRAM..." >&2; exit 2; }

lines=$(mktemp) || exit 2
trap 'rm -f "$lines"' EXIT
missed=""
broken=""
for program in "$@"; do
  echo "== $program"
  : >"$lines"
  "$program" | tee "$lines"
  status=${PIPESTATUS[0]}
  # A benchmark cut short may end in the middle of a line.
  [[ -s "$lines" && -n "$(tail -c 1 "$lines")" ]] && echo
  found=$(grep -w FAIL "$lines")
  [[ -n "$found" ]] && missed+="$found"$'\n'
  ((status == 0)) || broken+="$program (exit status $status)"$'\n'
done

if [[ -z "$missed" && -z "$broken" ]]; then
  echo "== every target met"
  exit 0
fi
if [[ -n "$missed" ]]; then
  echo "== targets missed:"
  printf '%s' "$missed"
fi
if [[ -n "$broken" ]]; then
  echo "== benchmarks that did not finish:"
  printf '%s' "$broken"
fi
exit 1
