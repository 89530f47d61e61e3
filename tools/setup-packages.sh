#!/usr/bin/env bash
# Makes sure the Debian packages Kinfolio needs are installed: those that
# building and running the program need (make, make demo, make install),
# and with --tests also those the tests add (make test, .ci/run). As root it
# installs what is missing (non-interactively); otherwise it prints the one
# command that would and fails. --list build|tests prints one part, a
# package a line, and installs nothing.
set -euo pipefail

# The one list of packages, in two parts: add a package here, nowhere else.
# Building and running: the compiler and CMake, and the libraries the
# program itself includes.
build_packages=(
  build-essential cmake make
  libcli11-dev libncurses-dev
  libutf8proc-dev libicu-dev zlib1g-dev
  nlohmann-json3-dev
)
# What the tests and benchmarks add: their libraries, the real terminal
# (tmux), the manual page's renderer, the completion's package, the web
# page's checkers (tidy, a headless browser, a PDF's text reader) and the
# scripts' interpreter.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  tmux
  groff-base
  bash-completion
  tidy chromium poppler-utils python3
  libgedcom-perl
)

usage() {
  echo "usage: $0 [--tests | --list build|tests]" >&2
  exit 2
}

packages=("${build_packages[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  --list)
    case "${2:-}" in
      build) printf '%s\n' "${build_packages[@]}" ;;
      tests) printf '%s\n' "${test_packages[@]}" ;;
      *) usage ;;
    esac
    exit 0 ;;
  *) usage ;;
esac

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
