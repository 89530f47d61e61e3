#!/usr/bin/env bash
# The manual page renders with every groff warning turned on and none given.
set -u
page=$1
command -v groff >/dev/null 2>&1 || { echo "groff is not installed"; exit 77; }
warnings=$(groff -man -Tutf8 -ww "$page" 2>&1 >/dev/null)
if [[ -n "$warnings" ]]; then
  echo "groff warned:"; echo "$warnings"; exit 1
fi
text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "RELATIONSHIP CODES" FILES "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" <<<"$text" || { echo "section $section is missing"; exit 1; }
done
