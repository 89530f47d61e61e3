#!/usr/bin/env bash
# make -jN limits the build to N jobs, as make users expect; JOBS=N says so
# too and wins; a bare -j and no -j leave it at one job per core.
# Usage: make_jobs_test.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: $0 SOURCE_DIR}
command -v make >/dev/null || { echo "make is not installed"; exit 77; }
cores=$(nproc 2>/dev/null || echo 2)

failed=0
# The jobs the build step of `make ARGS...` is given (nothing is run).
buildJobs() {
  env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS -u JOBS make -s -n -C "$source_dir" "$@" 2>/dev/null |
    grep -m1 -oE -- '--build build -j [0-9]+' | awk '{print $4}'
}
while read -r expected arguments; do
  # shellcheck disable=SC2086
  got=$(buildJobs $arguments)
  [[ "$got" == "$expected" ]] || {
    echo "FAIL: make $arguments builds with -j '$got', not $expected"
    failed=1
  }
done <<EOT
4 -j4 build
4 -j 4 build
4 --jobs=4 build
2 -j4 JOBS=2 build
2 JOBS=2 build
$cores build
$cores -j build
3 -k -j3 build
EOT
exit $failed
