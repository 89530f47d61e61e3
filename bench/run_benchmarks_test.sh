#!/usr/bin/env bash
# run_benchmarks.sh over stand-in benchmarks: every one runs, the FAIL lines
# come together at the end, and the status says whether a target was missed
# or a benchmark broke.
# Usage: run_benchmarks_test.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: $0 SOURCE_DIR}
runner="$source_dir/bench/run_benchmarks.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# A stand-in benchmark printing `text` and exiting with `status`.
standIn() {
  local name=$1 text=$2 status=$3
  printf '#!/bin/sh\nprintf "%%b" "%s"\nexit %s\n' "$text" "$status" >"$work/$name"
  chmod +x "$work/$name"
}
standIn met 'read: measured 1.00, target 2, ok\\n' 0
standIn missed 'import: measured 3.50, target 3, FAIL\\nmemory: measured 9, target 16, ok\\n' 0
standIn unsorted 'sort: measured FAIL (not sorted)\\n' 0
standIn broken 'half a line' 1

failed=0
check() {
  local what=$1 expected_status=$2 expected_end=$3
  shift 3
  local out status
  out=$(bash "$runner" "$@")
  status=$?
  if ((status != expected_status)); then
    echo "FAIL: $what: status $status, not $expected_status"
    failed=1
  fi
  if [[ "$out" != *"$expected_end" ]]; then
    echo "FAIL: $what: the output does not end as it should:"
    echo "$out"
    failed=1
  fi
  # Every benchmark ran, in order.
  local heads
  heads=$(grep '^== /' <<<"$out" | sed 's|^== .*/||' | tr '\n' ' ')
  local names=""
  for program in "$@"; do names+="${program##*/} "; done
  if [[ "$heads" != "$names" ]]; then
    echo "FAIL: $what: ran '$heads', not '$names'"
    failed=1
  fi
}

check "all met" 0 $'ok\n== every target met' "$work/met" "$work/met"
check "a target missed, the rest still run" 1 \
  $'== targets missed:\nimport: measured 3.50, target 3, FAIL\nsort: measured FAIL (not sorted)' \
  "$work/missed" "$work/met" "$work/unsorted"
check "a broken benchmark" 1 \
  $'== targets missed:\nimport: measured 3.50, target 3, FAIL\n== benchmarks that did not finish:\n'"$work/broken (exit status 1)" \
  "$work/broken" "$work/missed" "$work/met"
exit $failed
