#!/usr/bin/env bash
# Start-up and idle cost of the app against a bare Qt Quick Controls window, both under
# the same virtual X server with Mesa's software OpenGL: time to the first frame, peak
# memory, and CPU used over SECONDS while the home screen ticks with a session running
# (with the number of frames drawn: one a second is all a ticking screen needs).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SECONDS_RUN=${SECONDS_RUN:-60}
cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" --target quillo_screenshots minimal_window >/dev/null
export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 QUILLO_SENTRY_DSN= QUILLO_UPDATE_BASE_URL=
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # name, command...
    local name=$1
    shift
    xvfb-run -a -s "-screen 0 1280x720x24 +extension GLX" \
        /usr/bin/time -v -o "$work/$name.time" "$@" >"$work/$name.out" 2>/dev/null
    first=$(sed -n 's/^first_frame_ms=//p' "$work/$name.out")
    cpu=$(sed -n 's/^steady_cpu_ms=//p' "$work/$name.out")
    frames=$(sed -n 's/^frames=//p' "$work/$name.out")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$name.time")
    printf '%-8s first frame %6s ms   peak RSS %7s KiB   CPU over %ss %6s ms   frames %5s\n' \
        "$name" "$first" "$rss" "$SECONDS_RUN" "$cpu" "$frames"
    eval "${name}_first=$first ${name}_rss=$rss ${name}_cpu=$cpu"
}

run app "$BUILD_DIR/bin/tools/quillo_screenshots" --bench-session "$SECONDS_RUN"
run minimal "$BUILD_DIR/bin/tools/minimal_window" --seconds "$SECONDS_RUN"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
echo "ratios app/minimal (aim: each within 1.3):"
echo "  first frame $(ratio "$app_first" "$minimal_first")"
echo "  peak RSS    $(ratio "$app_rss" "$minimal_rss")"
echo "  CPU         $(ratio "$app_cpu" "$minimal_cpu")"
