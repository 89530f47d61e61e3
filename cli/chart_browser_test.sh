#!/usr/bin/env bash
# The family charts of `kinfolio chart` in a real browser, headless: for a
# pedigree, a descendants chart and an hourglass of the sample, each split
# over several charts, a checking script put into a copy of the page reads
# the laid-out page: everyone is drawn once (the dashed boxes that point to
# an earlier one aside) and as many people as the SVG holds, no two boxes
# overlap, no text leaves its picture, every chart is kept whole on paper,
# nothing sticks out sideways at a phone's width and nothing is loaded.
# Each page is also printed to PDF, which must come out with its pages. The
# pages pass tidy when it is installed. The report's web page with its
# charts goes through the same checks.
# Usage: chart_browser_test.sh KINFOLIO SAMPLE_DIR WORK_DIR
set -euo pipefail
kinfolio=$1 sample=$2 work=$3
here=$(dirname "$0")

source "$here/headless_browser.sh"
source "$here/shell_test_work.sh"

check_chart() {  # check_chart NAME ARGS...: one chart's page through the checks
  local name=$1
  shift
  if [[ $1 == report ]]; then
    # The report's web page holding the charts of its starting individual.
    shift
    "$kinfolio" report "$sample" "$@" --html -o "$work/$name.html"
    "$kinfolio" chart "$sample" "$1" --hourglass --generations "${3:-3}" --svg "$work/$name.svg"
  else
    "$kinfolio" chart "$sample" "$@" --html "$work/$name.html"
    "$kinfolio" chart "$sample" "$@" --svg "$work/$name.svg"
  fi
  grep -q '<script' "$work/$name.html" && failed "$name: the page carries a script"
  if command -v tidy >/dev/null; then
    tidy -errors -q "$work/$name.html" || failed "$name: tidy finds errors in the page"
  fi
  with_checking_script "$work/$name.html" "$here/chart_page_check.js" "$work/$name-checked.html"
  local size findings people
  for size in 1100,900 390,844; do
    findings=$(page_findings "$size" "$work/$name-checked.html")
    [[ -n $findings ]] || failed "$name: the checking script left nothing in the DOM"
    echo "$findings" | grep -E '^(TWICE|OVERLAP|TEXT-CUT|BREAKS-INSIDE)' &&
      failed "$name at $size: boxes drawn twice, overlapping, cut or split"
    [[ $(echo "$findings" | sed -n 's/^OVERFLOW //p') == 0 ]] ||
      failed "$name at $size: wider than the window"
    [[ $(echo "$findings" | sed -n 's/^RESOURCES //p') == 0 ]] || failed "$name: resources loaded"
    people=$(echo "$findings" | sed -n 's/^PEOPLE //p')
    [[ $people -gt 0 && $people == $(grep -c 'class="person\( start\)\?"' "$work/$name.svg") ]] ||
      failed "$name: $people people drawn on the page, not as in the SVG"
  done
  local pages
  rm -f "$work/$name.pdf"
  (cd "$work" && run_browser 1100,900 --no-pdf-header-footer --print-to-pdf="$work/$name.pdf" \
    "file://$work/$name.html" >/dev/null)
  pages=$(grep -acE '/Type */Page($|[^s])' "$work/$name.pdf" || true)
  ((pages >= 1)) || failed "$name: printed on no page"
}

check_chart pedigree 39 --ancestors --generations 3
check_chart descendants 1 --descendants --generations 5
check_chart hourglass 39 --hourglass --generations 3
check_chart report-page report 39 --charts 3
((fail == 0)) && echo "the charts passed in $("$browser" --version 2>/dev/null)"
exit "$fail"
