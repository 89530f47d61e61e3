#!/usr/bin/env bash
# `cmake --install --strip` with DESTDIR and PREFIX=/usr installs exactly the
# program (stripped), the manual page and the bash completion file.
set -eu
build=$1
root=$2
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >/dev/null
found=$(cd "$root" && find . -type f | sort)
expected=$(printf '%s\n' ./usr/bin/kinfolio ./usr/share/bash-completion/completions/kinfolio \
  ./usr/share/man/man1/kinfolio.1 | sort)
if [[ "$found" != "$expected" ]]; then
  echo "installed files differ:"; diff <(echo "$expected") <(echo "$found"); exit 1
fi
if command -v readelf >/dev/null && readelf -S "$root/usr/bin/kinfolio" | grep -q '\.debug_info'; then
  echo "the installed program is not stripped"; exit 1
fi
"$root/usr/bin/kinfolio" --version | grep -q '^kinfolio [0-9]'
bash -n "$root/usr/share/bash-completion/completions/kinfolio"
rm -rf "$root"
