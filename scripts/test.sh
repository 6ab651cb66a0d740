#!/usr/bin/env bash
# Installs what is missing, builds, runs the static checks (scripts/check.sh) and every
# test, then the benchmarks and the soak test with their figures, then packs the build as a
# Debian package and installs, starts and removes it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# qmllint, clang-format and the folder dependencies; any finding fails the run.
bash scripts/check.sh
root=$PWD
cd "${BUILD_DIR:-build}"
# The unit tests side by side, one per core; then, one at a time, the journeys and the tests
# that drive a desktop of their own (real input, one shared unprivileged user).
ctest --output-on-failure --timeout 600 -j "$(nproc)" --label-exclude 'bench|soak|journey|desktop' "$@"
ctest --output-on-failure --timeout 600 --label-regex 'journey|desktop' "$@"
# Benchmarks and the soak test print what they measured; show it.
ctest --verbose --timeout 600 --label-regex 'bench|soak' "$@" | sed -E 's/^[0-9]+: //' |
    grep -v -E '^( [A-Z_]+=|Environment variables|Test command|Working Directory|Test timeout|UpdateCTest|Parse Config|Constructing|Checking test|Test project|Add test|Updating test|Done constructing|Added 0|test [0-9]+$| +Start|Label Time|bench +=|soak +=|Total Test time|$)'
# The Debian package of the build just tested (scripts/package.sh alone makes a clean Release
# build), lintian, then installed, started and removed.
cd "$root"
bash scripts/package.sh --from "${BUILD_DIR:-build}"
bash tests/package/package-test.sh "${BUILD_DIR:-build}"/quillo_*_amd64.deb
