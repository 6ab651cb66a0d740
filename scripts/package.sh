#!/usr/bin/env bash
# Builds the Debian package quillo_<version>-<build>_amd64.deb and checks it with lintian (any
# error fails); prints where it is, its size and its installed size.
#   bash scripts/package.sh                 a clean Release build in ${PACKAGE_DIR:-build-package}
#   bash scripts/package.sh --from build    packs an existing build as it is (the test command
#                                           does this with the build it has just tested)
set -euo pipefail
cd "$(dirname "$0")/.."
# What the build and the checks need, first: as root it is installed (a no-op when present),
# otherwise the missing packages are named.
if [[ $(id -u) -eq 0 ]]; then
    bash scripts/install-deps.sh >/dev/null
else
    missing=$(dpkg-query -W -f='${Status} ${Package}\n' cmake ninja-build qt6-base-dev \
        qt6-declarative-dev qt6-wayland-dev libxcb-screensaver0-dev wayland-protocols \
        plasma-wayland-protocols dpkg-dev lintian 2>&1 | grep -v '^install ok installed' || true)
    if [[ -n $missing ]]; then
        echo "scripts/package.sh needs packages that are not installed (as root,"
        echo "scripts/install-deps.sh installs them):"
        echo "$missing" | sed 's/^/  /'
        exit 1
    fi
fi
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
