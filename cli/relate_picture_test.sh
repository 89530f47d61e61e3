#!/usr/bin/env bash
# The pictures of `kinfolio relate --svg` on the sample: for a pair related
# in two ways through a couple and a pair related once through one shared
# parent (half first cousins) and once through a couple, the SVG is
# well-formed XML whose panels hold exactly the people the lines of
# `relate` list for each way; the same picture on standard output is the
# same bytes; the web page of the first shows the same, each way a figure
# of its own, and passes tidy when it is installed. With `browser` the first picture and its page
# are also rendered once in a headless browser, and each screenshot must
# show a picture (not a blank) with the dark heading at its top.
# Usage: relate_picture_test.sh KINFOLIO SAMPLE_DIR WORK_DIR [browser]
set -euo pipefail
kinfolio=$1 sample=$2 work=$3 mode=${4:-}
here=$(dirname "$0")

source "$here/shell_test_work.sh"

for pair in "39 87" "39 50"; do
  name=${pair/ /-}
  # shellcheck disable=SC2086
  "$kinfolio" relate "$sample" $pair --no-pager >"$work/$name.txt"
  # shellcheck disable=SC2086
  "$kinfolio" relate "$sample" $pair --svg "$work/$name.svg"
  python3 -B "$here/relate_picture_check.py" "$work/$name.svg" "$work/$name.txt" ||
    failed "the picture of $pair"
  # shellcheck disable=SC2086
  cmp -s "$work/$name.svg" <("$kinfolio" relate "$sample" $pair --svg -) ||
    failed "the picture of $pair on standard output differs from the file"
done

# The web page shows what the picture shows, each way a figure of its own,
# the heading and the summary as the page's.
"$kinfolio" relate "$sample" 39 87 --html "$work/39-87.html"
texts() { grep -o '<text class="[a-z]*"[^>]*>[^<]*</text>' "$1" | sed 's/<text class="\([a-z]*\)"[^>]*>/\1 /'; }
diff <(texts "$work/39-87.html") <(texts "$work/39-87.svg" | grep -v '^heading \|^summary ') ||
  failed "the page's pictures show other texts than the SVG file"
summary=$(texts "$work/39-87.svg" | sed -n 's/^summary //p' | sed 's/<\/text>$//')
grep -qF "<p class=\"summary\">$summary</p>" "$work/39-87.html" ||
  failed "the page lacks the picture's summary: $summary"
[[ $(grep -c '^<figure id="way-' "$work/39-87.html") == $(grep -c '<g class="way">' "$work/39-87.svg") ]] ||
  failed "the page has not one figure for each way"
grep -q '<script' "$work/39-87.html" && failed "the page carries a script"
if command -v tidy >/dev/null; then
  tidy -errors -q "$work/39-87.html" || failed "tidy finds errors in the page"
fi

if [[ $mode == browser ]]; then
  source "$here/headless_browser.sh"
  # The heading's first words stand at the top left, from x 16, y 20 to 40.
  check_screenshot 640,960 "file://$work/39-87.svg" 16 22 220 40 ||
    failed "the screenshot does not show the picture"
  # The page centres the picture; its heading is in the band at the top.
  check_screenshot 640,960 "file://$work/39-87.html" 0 20 640 60 ||
    failed "the screenshot does not show the page"
  ((fail == 0)) && echo "the picture passed in $("$browser" --version 2>/dev/null)"
fi
exit "$fail"
