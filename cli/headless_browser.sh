# Sourced by the tests that load pages in a real browser, headless.
# The browser: $KINFOLIO_BROWSER, else chromium or chromium-browser on PATH;
# with none, the test is skipped (exit 77). Sets $browser; run_browser
# writes the browser's messages to $work/browser.log.
browser=${KINFOLIO_BROWSER:-}
if [[ -z $browser ]]; then
  browser=$(command -v chromium || command -v chromium-browser || true)
fi
if [[ -z $browser || ! -x $browser ]]; then
  echo "no browser found: install chromium or set KINFOLIO_BROWSER"
  exit 77
fi

# run_browser SIZE ARGS...: one headless run in a new, empty profile.
run_browser() {
  local size=$1
  shift
  local profile
  profile=$(mktemp -d "$work/profile.XXXXXX")
  local flags=(--headless --disable-gpu --disable-quic --no-first-run
    --disable-background-networking --disable-component-update --disable-sync
    --user-data-dir="$profile" --window-size="$size" --hide-scrollbars
    --enable-logging=stderr --v=0)
  [[ $(id -u) -eq 0 ]] && flags+=(--no-sandbox)
  timeout 90 "$browser" "${flags[@]}" "$@" 2>>"$work/browser.log"
}

# check_screenshot SIZE URL LEFT TOP RIGHT BOTTOM: photographs the page at
# that window size; the picture must not be blank and the box given must
# hold dark text (png_check.py beside it). Fails (status 1) otherwise.
check_screenshot() {
  local size=$1 url=$2
  shift 2
  rm -f "$work/shot.png"
  (cd "$work" && run_browser "$size" --screenshot="$work/shot.png" "$url" >/dev/null)
  if [[ ! -s $work/shot.png ]]; then
    echo "no screenshot"
    grep -v dbus "$work/browser.log" | tail -20
    return 1
  fi
  python3 -B "$(dirname "${BASH_SOURCE[0]}")/png_check.py" "$work/shot.png" "$@"
}

# with_checking_script PAGE SCRIPT COPY: writes COPY, the page with the
# checking script SCRIPT put first thing in its head.
with_checking_script() {
  {
    sed -n '1,/<meta charset="utf-8">/p' "$1"
    printf '<script>\n'
    cat "$2"
    printf '</script>\n'
    sed '1,/<meta charset="utf-8">/d' "$1"
  } >"$3"
}

# page_findings SIZE PAGE: the lines a checking script left in the page's
# <pre id="page-check"> at that window size.
page_findings() {
  run_browser "$1" --dump-dom "file://$2" >"$work/dom.html"
  sed -n '/<pre id="page-check">/,/<\/pre>/p' "$work/dom.html" | sed '1d;$d'
}
