#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are installed.
# As root it installs what is missing (non-interactively); otherwise it
# prints the one command that would and fails.
set -euo pipefail

# The one list of packages: add a package here, nowhere else.
packages=(
  build-essential cmake make
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev libncurses-dev
  tmux
  libutf8proc-dev libicu-dev
  nlohmann-json3-dev
  groff-base
  bash-completion
  tidy chromium poppler-utils python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" </dev/null
else
  echo "Kinfolio needs these packages first; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
