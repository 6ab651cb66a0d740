#!/usr/bin/env bash
# Renders every shell screen and dialog in both languages to screenshots/ (git-ignored),
# under a virtual X server, once with each renderer: screenshots/opengl/ (OpenGL through
# Mesa's llvmpipe) and screenshots/software/ (Qt Quick's software renderer, what a start
# without a render device uses). OUT=dir puts them elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT=${OUT:-$PWD/screenshots}
cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" --target quillo_screenshots
export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 QUILLO_SENTRY_DSN= QUILLO_UPDATE_BASE_URL=
unset QT_QUICK_BACKEND QSG_RHI_BACKEND
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
for renderer in opengl software; do
    mkdir -p "$OUT/$renderer"
    case $renderer in
    opengl) choice=QSG_RHI_BACKEND=opengl ;;
    software) choice=QT_QUICK_BACKEND=software ;;
    esac
    env "$choice" xvfb-run -a -s "-screen 0 1280x720x24 +extension GLX" \
        "$BUILD_DIR/bin/tools/quillo_screenshots" --out "$OUT/$renderer"
done
