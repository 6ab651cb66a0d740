#!/usr/bin/env bash
# Installs what is missing, builds, runs the static checks (scripts/check.sh) and every
# test, then the benchmarks and the soak test with their figures, then packs the build as a
# Debian package and installs, starts and removes it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each step's time goes to standard error as it ends, and all of them once more at the end.
times=()
started=$SECONDS
step() {
    local name=$1 begun=$SECONDS
    shift
    "$@"
    times+=("$(printf '%-10s %4d s' "$name" $((SECONDS - begun)))")
    echo "== $name: $((SECONDS - begun)) s" >&2
}
summary() {
    echo "== times of the test command:" >&2
    printf '   %s\n' "${times[@]}" >&2
    echo "   total      $((SECONDS - started)) s" >&2
}
trap summary EXIT

step install bash scripts/install-deps.sh
step build bash scripts/build.sh -DQUILLO_BENCHMARKS=ON
# qmllint, clang-format and the folder dependencies; any finding fails the run.
step checks bash scripts/check.sh
root=$PWD
cd "${BUILD_DIR:-build}"
# The unit tests side by side, one per core; then, one at a time, the journeys and the tests
# that drive a desktop of their own (real input, one shared unprivileged user).
step unit ctest --output-on-failure --timeout 600 -j "$(nproc)" \
    --label-exclude 'bench|soak|journey|desktop' "$@"
step journeys ctest --output-on-failure --timeout 600 --label-regex 'journey|desktop' "$@"
# Benchmarks and the soak test print what they measured; show it.
figures() {
    ctest --verbose --timeout 600 --label-regex 'bench|soak' "$@" | sed -E 's/^[0-9]+: //' |
        grep -v -E '^( [A-Z_]+=|Environment variables|Test command|Working Directory|Test timeout|UpdateCTest|Parse Config|Constructing|Checking test|Test project|Add test|Updating test|Done constructing|Added 0|test [0-9]+$| +Start|Label Time|bench +=|soak +=|Total Test time|$)'
}
step figures figures "$@"
# The Debian package of the build just tested (scripts/package.sh alone makes a clean Release
# build), lintian, then installed, started and removed.
cd "$root"
step package bash scripts/package.sh --from "${BUILD_DIR:-build}"
step install-deb bash tests/package/package-test.sh "${BUILD_DIR:-build}"/quillo_*_amd64.deb
