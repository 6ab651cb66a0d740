#!/usr/bin/env bash
# Installs what is missing, builds, and starts the app (the host in build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The host and its app library only: the tests wait for the test command.
QUILLO_TARGETS=quillo bash scripts/build.sh
exec "${BUILD_DIR:-build}/bin/quillo" "$@"
