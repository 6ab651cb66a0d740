#!/usr/bin/env bash
# Renders every shell screen and dialog in both languages to screenshots/ (git-ignored),
# under a virtual X server with Mesa's software OpenGL.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" --target quillo_screenshots
mkdir -p screenshots
export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 QUILLO_SENTRY_DSN= QUILLO_UPDATE_BASE_URL=
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1280x720x24 +extension GLX" \
    "$BUILD_DIR/bin/tools/quillo_screenshots" --out "$PWD/screenshots"
