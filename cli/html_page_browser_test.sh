#!/usr/bin/env bash
# The web page of the report in a real browser, headless: the sample's page
# of two reports (half relatives and spouses shown) is loaded with a small
# checking script put into a copy of it, and the DOM it leaves is read back:
# every index link leads to the row of its person in the same report and
# every cell of the kinship grid to the section it counts, the
# count lines are the text report's in the page's words, no resource was loaded, nothing went
# to the console, and at a phone's width nothing sticks out sideways. The
# page itself, which carries no script, is then photographed, and the picture must
# show a page (not a blank) with the first heading where the DOM put it.
# The page is also checked with tidy when it is installed.
# The browser: $KINFOLIO_BROWSER, else chromium or chromium-browser on PATH.
# Usage: html_page_browser_test.sh KINFOLIO SAMPLE_DIR WORK_DIR
set -euo pipefail
kinfolio=$1 sample=$2 work=$3
here=$(dirname "$0")

source "$here/headless_browser.sh"
source "$here/shell_test_work.sh"

"$kinfolio" report "$sample" 39 62 --half --spouses -d 12-21-2026 --html -o "$work/page.html"
"$kinfolio" report "$sample" 39 62 --half --spouses -d 12-21-2026 --no-pager >"$work/page.txt"

grep -q '<script' "$work/page.html" && failed "the page carries a script"
if command -v tidy >/dev/null; then
  tidy -errors -q "$work/page.html" || failed "tidy finds errors in the page"
fi

# The copy with the checking script, first thing in its head.
with_checking_script "$work/page.html" "$here/html_page_check.js" "$work/checked.html"

findings() {  # findings SIZE: the checking script's lines at that window size
  page_findings "$1" "$work/checked.html"
}

wide=$(findings 1000,800)
if [[ -z $wide ]]; then
  failed "the checking script left nothing in the DOM"
  grep -v dbus "$work/browser.log" | tail -20
fi
echo "$wide" | grep '^UNRESOLVED' && failed "links that miss their row or section"
links=$(echo "$wide" | sed -n 's/^LINKS //p')
entries=$(grep -cE '^[^ ].* - [0-9a-z]+$' "$work/page.txt" || true)
[[ $links -gt 0 && $links == "$entries" ]] || failed "$links index links, $entries index lines"
diff <(echo "$wide" | sed -n 's/^COUNT //p' | sed 's/&amp;/\&/g;s/&lt;/</g;s/&gt;/>/g') \
  <(grep '^There are' "$work/page.txt" | sed -E 's/^There are 1 [^,]*/There is 1 person/;
    s/^There are ([0-9]+) [^,]*/There are \1 people/; s/^(There is 1 person), 1 of them half/\1, a half relative/') ||
  failed "the count lines differ from the text's"
[[ $(echo "$wide" | sed -n 's/^ABBR-WITHOUT-TITLE //p') == 0 ]] || failed "codes not spelled out"
[[ $(echo "$wide" | sed -n 's/^RESOURCES //p') == 0 ]] || failed "the page loaded resources"
echo "$wide" | grep '^ERROR' && failed "errors on the page"
grep -E ':CONSOLE\(' "$work/browser.log" && failed "the console was written to"
narrow=$(findings 390,844)
[[ $(echo "$narrow" | sed -n 's/^OVERFLOW //p') == 0 ]] || failed "wider than a phone: $narrow"

read -r left top right bottom < <(echo "$wide" | sed -n 's/^HEADING //p')
check_screenshot 1000,800 "file://$work/page.html" "$left" "$top" "$right" "$bottom" ||
  failed "the screenshot does not show the page"

((fail == 0)) && echo "the page passed in $("$browser" --version 2>/dev/null)"
exit "$fail"
