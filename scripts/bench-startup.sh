#!/usr/bin/env bash
# Start-up and idle cost of the app against a bare Qt Quick Controls window (tools/minimal-
# window: same style, one label changed every second), both started the same way, in three
# ways: as a user starts them (no renderer variable), forced to Qt Quick's software renderer
# (QT_QUICK_BACKEND=software) and forced to OpenGL (QSG_RHI_BACKEND=opengl, Mesa's llvmpipe
# without a GPU). Everything runs under virtual X servers.
#
#  1. Start-up: ROUNDS rounds, each starting every mode and program once in turn (interleaved,
#     so that a busy machine hits all of them alike); medians of the time to the first frame,
#     of the CPU time used until then (which a busy machine stretches less) and of the peak
#     memory.
# The app side is the screenshot tool's --bench-session: the app's own composition root and
# window, resuming a copy of a prepared data folder (configured, checked in, a session
# running) as a user's later start of a working day does. A third program, the bare window
# over the home screen's backdrop (tools/minimal-window built as backdrop_window), shows
# what the backdrop alone costs each renderer: the floor of any screen drawn over it.
#
#  2. Idle cost: every mode and program at once, each on its own X server, for SECONDS_RUN
#     seconds with the home screen ticking (a session running): CPU time used after the first
#     frame, frames drawn (one a second is all a ticking screen needs) and threads.
#     Beside them, in each mode, the app started with --minimized into a tray (on a session
#     bus of its own with a StatusNotifierWatcher of this script's), the session running:
#     CPU per minute and wake-ups per second once its start is over, frames drawn (none is
#     needed) and the tray tooltip's changes on the bus (one a second at most).
#
#   ROUNDS=5 SECONDS_RUN=60 bash scripts/bench-startup.sh      (about 4 minutes)
# Runs inside a session bus of its own when none is set, as a desktop session has one.
set -euo pipefail
cd "$(dirname "$0")/.."
# A desktop session has a session bus; without one every Qt program would start its own
# (dbus-launch) on first use. Both programs share this one.
if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} ]] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- bash "$0" "$@"
fi
BUILD_DIR=${BUILD_DIR:-build}
ROUNDS=${ROUNDS:-5}
SECONDS_RUN=${SECONDS_RUN:-60}
cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" --target quillo_screenshots minimal_window backdrop_window >/dev/null
export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 QUILLO_SENTRY_DSN= QUILLO_UPDATE_BASE_URL=
unset QT_QUICK_BACKEND QSG_RHI_BACKEND QSG_INFO
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
servers=()
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

modes=(default software opengl)
programs=(minimal backdrop app)
mode_env() {
    case $1 in
    default) ;;
    software) echo QT_QUICK_BACKEND=software ;;
    opengl) echo QSG_RHI_BACKEND=opengl ;;
    esac
}
command_of() { # program seconds data
    case $1 in
    app) echo "$BUILD_DIR/bin/tools/quillo_screenshots --bench-session $2 --data $3" ;;
    *) echo "$BUILD_DIR/bin/tools/${1}_window --seconds $2" ;;
    esac
}

# An X server of its own on a free display number, left in $server_display.
next_display=90
start_server() {
    while [[ -e /tmp/.X${next_display}-lock || -e /tmp/.X11-unix/X${next_display} ]]; do
        next_display=$((next_display + 1))
    done
    local n=$next_display
    next_display=$((next_display + 1))
    Xvfb ":$n" -screen 0 1280x720x24 +extension GLX -nolisten tcp >/dev/null 2>&1 &
    servers+=($!)
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X$n ]] && break
        sleep 0.1
    done
    server_display=$n
}

# One run: program, mode, seconds, display, output file stem.
run() {
    local program=$1 mode=$2 seconds=$3 display=$4 out=$5
    # The app resumes a copy of the prepared data folder.
    cp -r "$work/prepared" "$out.data"
    # shellcheck disable=SC2046
    env DISPLAY=":$display" $(mode_env "$mode") /usr/bin/time -v -o "$out.time" \
        $(command_of "$program" "$seconds" "$out.data") >"$out.out" 2>"$out.err"
}
# The app started with --minimized on a session bus of its own with a tray host's watcher
# (and a count of the tooltip changes it sends there): mode, seconds, display, output stem.
run_hidden() {
    cp -r "$work/prepared" "$4.data"
    # shellcheck disable=SC2016
    dbus-run-session -- bash -c '
        /usr/bin/python3 tests/journeys/fakes.py "$4.watcher" watcher >/dev/null 2>&1 &
        watcher=$!
        for _ in $(seq 50); do
            grep -q ready "$4.watcher" 2>/dev/null && break
            sleep 0.1
        done
        dbus-monitor "$6" >"$4.tooltips" 2>/dev/null &
        monitor=$!
        env DISPLAY=":$3" $1 /usr/bin/time -v -o "$4.time" "$5" --bench-hidden "$2" \
            --data "$4.data" >"$4.out" 2>"$4.err"
        kill "$watcher" "$monitor"' _ "$(mode_env "$1")" "$2" "$3" "$4" \
        "$BUILD_DIR/bin/tools/quillo_screenshots" \
        "type='signal',interface='org.kde.StatusNotifierItem',member='NewToolTip'" 2>/dev/null
}
value() { sed -n "s/^$2=//p" "$1.out" | tail -1; }
rss_mb() { awk '/Maximum resident set size/ { printf "%.0f\n", $NF / 1024 }' "$1.time"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

start_server
display=$server_display
# The data of a user's later start on a working day: configured, checked in, a session
# running (made once, outside the measured runs).
DISPLAY=":$display" "$BUILD_DIR/bin/tools/quillo_screenshots" --bench-prepare "$work/prepared" \
    >/dev/null 2>&1
echo "start-up: $ROUNDS interleaved rounds"
for round in $(seq "$ROUNDS"); do
    for mode in "${modes[@]}"; do
        for program in "${programs[@]}"; do
            run "$program" "$mode" 2 "$display" "$work/start-$mode-$program-$round"
        done
    done
done

echo "idle cost: all nine at once for ${SECONDS_RUN}s, and the app hidden in the tray in each mode"
pids=()
for mode in "${modes[@]}"; do
    for program in "${programs[@]}"; do
        start_server
        run "$program" "$mode" "$SECONDS_RUN" "$server_display" "$work/idle-$mode-$program" &
        pids+=($!)
    done
    start_server
    run_hidden "$mode" "$SECONDS_RUN" "$server_display" "$work/hidden-$mode" &
    pids+=($!)
done
wait "${pids[@]}"

# shellcheck disable=SC2034 # the figures are read by row() through a reference
for mode in "${modes[@]}"; do
    declare -A first=() rss=() firstcpu=()
    for program in "${programs[@]}"; do
        first[$program]=$(for r in $(seq "$ROUNDS"); do value "$work/start-$mode-$program-$r" first_frame_ms; done | median)
        firstcpu[$program]=$(for r in $(seq "$ROUNDS"); do value "$work/start-$mode-$program-$r" first_frame_cpu_ms; done | median)
        rss[$program]=$(for r in $(seq "$ROUNDS"); do rss_mb "$work/start-$mode-$program-$r"; done | median)
    done
    m="$work/idle-$mode-minimal" b="$work/idle-$mode-backdrop" a="$work/idle-$mode-app"
    declare -A idle=([minimal]=$(value "$m" steady_cpu_ms) [backdrop]=$(value "$b" steady_cpu_ms)
        [app]=$(value "$a" steady_cpu_ms))
    echo
    echo "== $mode $(mode_env "$mode")"
    # Each row: the bare window, the app and its ratio, the backdrop alone and its ratio.
    row() { # label, then the three figures by name
        local -n figures=$2
        printf '%-22s %9s %9s %7s %9s %7s\n' "$1" "${figures[minimal]}" "${figures[app]}" \
            "$(ratio "${figures[app]}" "${figures[minimal]}")" "${figures[backdrop]}" \
            "$(ratio "${figures[backdrop]}" "${figures[minimal]}")"
    }
    printf '%-22s %9s %9s %7s %9s %7s\n' "" minimal app ratio backdrop ratio
    row "first frame, ms" first
    row "CPU to first frame, ms" firstcpu
    row "peak RSS, MB" rss
    row "CPU over ${SECONDS_RUN} s, ms" idle
    printf '%-22s %9s %9s %7s %9s\n' "frames" "$(value "$m" frames)" "$(value "$a" frames)" "" \
        "$(value "$b" frames)"
    printf '%-22s %9s %9s %7s %9s\n' "threads" "$(value "$m" threads)" "$(value "$a" threads)" "" \
        "$(value "$b" threads)"
    phases() { # program name...: medians of the start-up phases, ms since the process began
        local program=$1 out="" name
        shift
        for name in "$@"; do
            out+=" $name $(for r in $(seq "$ROUNDS"); do value "$work/start-$mode-$program-$r" "phase_${name}_ms"; done | median)"
        done
        echo "$out"
    }
    echo "  phases, ms: minimal$(phases minimal main load) first ${first[minimal]};" \
        "app$(phases app main root load content sync synced rendered) first ${first[app]}"
    echo "  objects under the app's window at its first frame: $(value "$work/start-$mode-app-1" objects)"
    h="$work/hidden-$mode"
    echo "  hidden in the tray (--minimized, in the tray: $(value "$h" in_tray)," \
        "window built: $(value "$h" window_built)):" \
        "CPU per minute $(value "$h" hidden_cpu_per_min_ms) ms," \
        "wake-ups $(value "$h" hidden_wakeups_per_s)/s, frames $(value "$h" hidden_frames)," \
        "peak RSS $(rss_mb "$h") MB," \
        "tooltip changes $(grep -c 'member=NewToolTip' "$h.tooltips" || true) in ${SECONDS_RUN} s"
    grep -h -i 'renderer' "$a.err" | sort -u | sed 's/^/  app log: /' || true
done
