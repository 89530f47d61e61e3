#!/usr/bin/env bash
# The one package list, in its two parts, against what the sources and the
# Makefile use: every header the program's own sources include comes with
# the build part (a package of it or one it depends on), every header and
# program the tests use with the two parts together, the parts share no
# package, and make demo and make install ask for the build part alone while
# make test asks for both. Usage: package_lists_test.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: $0 SOURCE_DIR}
setup=$source_dir/tools/setup-packages.sh
command -v dpkg >/dev/null && command -v apt-cache >/dev/null ||
  { echo "dpkg and apt-cache are needed to check the package lists"; exit 77; }

failed=0
fail() { echo "FAIL: $*"; failed=1; }

mapfile -t build < <("$setup" --list build)
mapfile -t tests < <("$setup" --list tests)
((${#build[@]} > 0 && ${#tests[@]} > 0)) || fail "a part of the list is empty"
shared=$(comm -12 <(printf '%s\n' "${build[@]}" | sort) <(printf '%s\n' "${tests[@]}" | sort))
[[ -z "$shared" ]] || fail "in both parts: $shared"

# The packages that come with a part: its own and everything they depend on.
closure() {
  { printf '%s\n' "$@"
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
      --no-replaces --no-enhances "$@" 2>/dev/null | sed -n 's/^ *\(Pre\)\{0,1\}Depends: //p'
  } | tr -d '<>' | sed 's/:.*//' | sort -u
}
withBuild=$(closure "${build[@]}")
withBoth=$(closure "${build[@]}" "${tests[@]}")

# The package that holds a file, or "" when none does.
ownerOf() { dpkg -S "$1" 2>/dev/null | head -1 | sed 's/[:,].*//'; }

multiarch=$(gcc -print-multiarch 2>/dev/null)
# The installed file of an #include <NAME>, or "" (a header of the compiler
# itself, of this project, or not installed).
headerFile() {
  for dir in /usr/include "/usr/include/$multiarch"; do
    [[ -f "$dir/$1" ]] && { echo "$dir/$1"; return; }
  done
}

# Checks that the owner of every header `files` include is in `allowed`.
checkHeaders() {
  local what=$1 allowed=$2
  shift 2
  local header file owner
  while read -r header; do
    file=$(headerFile "$header")
    [[ -n "$file" ]] || continue
    owner=$(ownerOf "$file")
    [[ -n "$owner" ]] || continue
    grep -qx "$owner" <<<"$allowed" ||
      fail "$what include <$header>, of $owner, which does not come with that part"
  done < <(grep -ho '^#include <[^>]*>' "$@" | sed 's/#include <\(.*\)>/\1/' | sort -u)
}

cd "$source_dir" || exit 1
# A test's file is named NAME_test, NAME_test_support or test_NAME, as the
# layer check counts them.
testFile='(_test|_test_support)\.[a-z]+$|/test_[^/]*$'
mapfile -t programSources < <(find text host console paf store gedcom report flow cli tools \
  -name '*.cpp' -o -name '*.h' | grep -Ev "$testFile")
mapfile -t testSources < <({ find text host console paf store gedcom report flow cli tools \
  -name '*.cpp' -o -name '*.h' | grep -E "$testFile"; find testing bench -name '*.cpp' -o -name '*.h'; })
((${#programSources[@]} > 20 && ${#testSources[@]} > 20)) || fail "the sources were not found"
checkHeaders "the program's sources" "$withBuild" "${programSources[@]}"
checkHeaders "the tests" "$withBoth" "${testSources[@]}"

# The programs the test scripts look for, where they are installed.
while read -r program; do
  path=$(command -v "$program") || continue
  owner=$(ownerOf "$(readlink -f "$path")")
  [[ -z "$owner" ]] && owner=$(ownerOf "$path")
  [[ -n "$owner" ]] || continue
  grep -qx "$owner" <<<"$withBoth" ||
    fail "the tests run $program, of $owner, which neither part brings"
done < <(grep -rhoE 'command -v [A-Za-z0-9_.-]+' --include='*.sh' --exclude="$(basename "$0")" \
  --exclude-dir=build\* . | awk '{print $3}' | sort -u)

# Which part each target of the Makefile asks for.
setupLine() {
  env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -s -n -C "$source_dir" "$1" 2>/dev/null |
    grep -m1 'setup-packages.sh'
}
for target in demo install; do
  line=$(setupLine "$target")
  [[ -n "$line" && "$line" != *--tests* ]] ||
    fail "make $target should install the build part alone: '$line'"
done
line=$(setupLine test)
[[ "$line" == *--tests* ]] || fail "make test should install both parts: '$line'"

exit $failed
