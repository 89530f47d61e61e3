#!/usr/bin/env bash
# The pictures of `kinfolio relate --svg` on the sample: for a pair related
# in two ways through a couple and a pair related once through one shared
# parent (half first cousins) and once through a couple, the SVG is
# well-formed XML whose panels hold exactly the people the lines of
# `relate` list for each way; the same picture on standard output is the
# same bytes. With `browser` the first picture is also rendered once in a
# headless browser, and the screenshot must show a picture (not a blank)
# with the dark heading at its top left.
# Usage: relate_picture_test.sh KINFOLIO SAMPLE_DIR WORK_DIR [browser]
set -euo pipefail
kinfolio=$1 sample=$2 work=$3 mode=${4:-}
here=$(dirname "$0")

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
fail=0
failed() {
  echo "FAIL: $*"
  fail=1
}

for pair in "39 87" "39 50"; do
  name=${pair/ /-}
  # shellcheck disable=SC2086
  "$kinfolio" relate "$sample" $pair --no-pager >"$work/$name.txt"
  # shellcheck disable=SC2086
  "$kinfolio" relate "$sample" $pair --svg "$work/$name.svg"
  python3 "$here/relate_picture_check.py" "$work/$name.svg" "$work/$name.txt" ||
    failed "the picture of $pair"
  # shellcheck disable=SC2086
  cmp -s "$work/$name.svg" <("$kinfolio" relate "$sample" $pair --svg -) ||
    failed "the picture of $pair on standard output differs from the file"
done

if [[ $mode == browser ]]; then
  source "$here/headless_browser.sh"
  # The heading's first words stand at the top left, from x 16, y 20 to 40.
  check_screenshot 640,960 "file://$work/39-87.svg" 16 22 220 40 ||
    failed "the screenshot does not show the picture"
  ((fail == 0)) && echo "the picture passed in $("$browser" --version 2>/dev/null)"
fi
exit "$fail"
