# Sourced by the shell tests once $work is set: makes $work afresh and
# removes it at exit; failed MESSAGE... prints a failure and marks the run
# failed ($fail, the test's exit status), so that every check still runs.
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
fail=0
failed() {
  echo "FAIL: $*"
  fail=1
}
