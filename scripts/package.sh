#!/usr/bin/env bash
# Builds the Debian package quillo_<version>-<build>_amd64.deb and checks it with lintian (any
# error fails); prints where it is, its size and its installed size.
#   bash scripts/package.sh                 a clean Release build in ${PACKAGE_DIR:-build-package}
#   bash scripts/package.sh --from build    packs an existing build as it is (the test command
#                                           does this with the build it has just tested)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --from ]]; then
    dir=$2
    shift 2
else
    dir=${PACKAGE_DIR:-build-package}
    rm -rf "$dir"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
fi
# The package holds the program and its library: the install step builds nothing else.
cmake -S . -B "$dir" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$dir" --target quillo app quillo_docs >/dev/null
rm -f "$dir"/quillo_*.deb
(cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log"; exit 1; }
deb=$(ls "$dir"/quillo_*_amd64.deb)
echo "lintian:"
lintian --fail-on error --display-level '>=warning' "$deb" | sed 's/^/  /' ||
    { echo "lintian found errors"; exit 1; }
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB)"
