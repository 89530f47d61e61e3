#!/usr/bin/env bash
# The web pages on paper and on a phone, in a real browser, headless. Two
# generated families: one whose kinship grid is 31 columns wide (a line of
# 30 generations of descendants), one whose two people are related in two
# ways, each a tall panel. Printed to PDF (its text read with pdftotext):
# every column of the grid is on paper, the relate page opens with the list
# of its ways and no panel crosses a page. At a phone's width every row
# label of the grid is in view with a column of counts beside it.
# The browser: $KINFOLIO_BROWSER, else chromium or chromium-browser on PATH.
# Usage: print_browser_test.sh KINFOLIO WORK_DIR
set -euo pipefail
kinfolio=$1 work=$2
here=$(dirname "$0")

source "$here/headless_browser.sh"
source "$here/shell_test_work.sh"
if ! command -v pdftotext >/dev/null; then
  echo "pdftotext is not installed (poppler-utils)"
  exit 77
fi

# gedcom FILE: the families given on standard input as lines of
# "FAMILY HUSBAND WIFE CHILD..." (0 for none), everyone a man named PN
# unless the name ends in "f".
gedcom_program=$(cat <<'PY'
import sys
fams = [line.split() for line in sys.stdin.read().splitlines() if line.strip()]
people, famc, fams_of = set(), {}, {}
for f, h, w, *kids in fams:
    for p in [h, w] + kids:
        if p != "0": people.add(p)
    for k in kids: famc[k] = f
    for p in (h, w):
        if p != "0": fams_of.setdefault(p, []).append(f)
out = ["0 HEAD", "1 CHAR UTF-8"]
for p in sorted(people, key=lambda p: int(p.rstrip("f"))):
    out += ["0 @I%s@ INDI" % p, "1 NAME P%s /Line/" % p.rstrip("f"),
            "1 SEX %s" % ("F" if p.endswith("f") else "M")]
    if p in famc: out.append("1 FAMC @F%s@" % famc[p])
    out += ["1 FAMS @F%s@" % f for f in fams_of.get(p, [])]
for f, h, w, *kids in fams:
    out.append("0 @F%s@ FAM" % f)
    if h != "0": out.append("1 HUSB @I%s@" % h)
    if w != "0": out.append("1 WIFE @I%s@" % w)
    out += ["1 CHIL @I%s@" % k for k in kids]
out.append("0 TRLR")
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
)
gedcom() { python3 -B -c "$gedcom_program" "$1"; }
# rin_of FILE N: the RIN that PN gets, the people taken in file order.
rin_of() { grep '^0 @I' "$1" | grep -n "@I$2f\?@" | cut -d: -f1; }

print_pdf() {  # print_pdf URL PDF
  run_browser 1000,800 --no-pdf-header-footer --print-to-pdf="$2" "$1" >/dev/null
  [[ -s $2 ]] || failed "no PDF of $1"
}

# A grid of 31 columns: P1's father P2, grandfather P3, and a line of 30
# generations below P1 (P101 to P130).
{
  echo "1 3 0 2"
  echo "2 2 0 1"
  parent=1
  for ((g = 1; g <= 30; ++g)); do
    echo "$((10 + g)) $parent 0 $((100 + g))"
    parent=$((100 + g))
  done
} | gedcom "$work/deep.ged"
"$kinfolio" report "$work/deep.ged" "$(rin_of "$work/deep.ged" 1)" --html -d 12-21-2026 -o "$work/deep.html"
print_pdf "file://$work/deep.html" "$work/deep.pdf"
columns=$(pdftotext -layout "$work/deep.pdf" - | grep 'Up \\ Down' | sed 's/.*Up \\ Down//' | tr -s ' ' '\n' |
  grep -E '^[0-9]+$' | sort -n | tr '\n' ' ')
[[ $columns == "$(seq -s ' ' 0 30) " ]] || failed "grid columns on paper: $columns"

# At a phone's width each row label is in view, and the first column of
# counts beside it.
{
  sed -n '1,/<meta charset="utf-8">/p' "$work/deep.html"
  cat <<'JS'
<script>
window.addEventListener("load", function () {
  var out = [];
  document.querySelectorAll(".grid table").forEach(function (table) {
    table.querySelectorAll("th[scope=row]").forEach(function (th) {
      var r = th.getBoundingClientRect();
      var cell = th.nextElementSibling.getBoundingClientRect();
      if (r.width < 1 || r.left < 0 || r.right > window.innerWidth || cell.right > window.innerWidth) {
        out.push("HIDDEN " + th.textContent);
      }
    });
  });
  out.push("TABLES " + document.querySelectorAll(".grid table").length);
  var pre = document.createElement("pre");
  pre.id = "phone-check";
  pre.textContent = "\n" + out.join("\n") + "\n";
  document.body.appendChild(pre);
});
</script>
JS
  sed '1,/<meta charset="utf-8">/d' "$work/deep.html"
} >"$work/phone.html"
run_browser 390,844 --dump-dom "file://$work/phone.html" >"$work/phone-dom.html"
phone=$(sed -n '/<pre id="phone-check">/,/<\/pre>/p' "$work/phone-dom.html" | sed '1d;$d')
[[ -n $phone ]] || failed "the phone check left nothing in the DOM"
echo "$phone" | grep '^HIDDEN' && failed "row labels out of view at 390 px"
[[ $(echo "$phone" | sed -n 's/^TABLES //p') -gt 1 ]] || failed "the wide grid is one table: $phone"

# Two ways, each a tall panel: P1 and P2 a couple with sons P3 and P5, P20
# and P21f with daughters P4f and P6f; P3 married P4f, P5 P6f, and their
# children (double first cousins) each head a line of seven generations,
# to P47 and P67.
{
  echo "1 1 21f 3 5"
  echo "2 20 0 4f 6f"
  echo "3 3 4f 30"
  echo "4 5 6f 50"
  for ((g = 0; g < 7; ++g)); do
    echo "$((10 + g)) $((30 + g)) 0 $((31 + g))"
    echo "$((40 + g)) $((50 + g)) 0 $((51 + g))"
  done
} | gedcom "$work/ways.ged"
"$kinfolio" relate "$work/ways.ged" "$(rin_of "$work/ways.ged" 37)" "$(rin_of "$work/ways.ged" 57)" \
  --html "$work/ways.html"
ways=$(grep -c '^<figure id="way-' "$work/ways.html" || true)
[[ $ways -ge 2 ]] || failed "$ways ways drawn, expected 2 or more"
[[ $(grep -c '^<li><a href="#way-' "$work/ways.html" || true) == "$ways" ]] ||
  failed "the page does not open with the list of its ways"
print_pdf "file://$work/ways.html" "$work/ways.pdf"
# Each panel's top (its common ancestors' box) and foot (its sentence) on
# the same page: per page as many of each.
pdftotext "$work/ways.pdf" "$work/ways.txt"
page=0
while IFS= read -r -d $'\f' text; do
  page=$((page + 1))
  tops=$(grep -c -E '^P(1|20) LINE$' <<<"$text" || true)
  feet=$(grep -c ' is the .* of ' <<<"$text" || true)
  [[ $tops == "$feet" ]] || failed "page $page holds $tops panel tops and $feet feet"
done <"$work/ways.txt"
((page >= 2)) || failed "the ways fit one page ($page): the check proves nothing"

((fail == 0)) && echo "printing and the phone passed in $("$browser" --version 2>/dev/null)"
exit "$fail"
