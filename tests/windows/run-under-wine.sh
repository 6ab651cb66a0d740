#!/usr/bin/env bash
# Cross-builds the Windows host (quillo.exe) and the Qt-free Windows helpers with mingw-w64 and
# checks them under wine: the helpers' tables, the title-bar theme from wine's registry, the
# version block read back from quillo.exe, the host with a stand-in app.dll (arguments, COM,
# manifest, icon, exit codes) and, on a virtual X display, a real window at 96, 120 and 144 DPI.
# Without Qt for Windows, the app library's Windows files are only compiled for syntax, with the
# mingw compiler against this machine's Qt headers.
# Usage: run-under-wine.sh <source dir> <work dir> [Qt include folders, separated by ':']
set -euo pipefail
src=$(cd "$1" && pwd)
work=$2
qt_includes=${3:-}
mkdir -p "$work"
work=$(cd "$work" && pwd)

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres wine wineserver xvfb-run; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done

started=$(date +%s.%N)
step_start=$started
step() { # prints how long the previous step took
    local now
    now=$(date +%s.%N)
    printf '  %-44s %5.1f s\n' "$1" "$(awk -v a="$now" -v b="$step_start" 'BEGIN { print a - b }')"
    step_start=$now
}

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# The cross-build: the host, the helpers and the check programs only, no Qt.
build=$work/build
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLO_QT_FREE_ONLY=ON \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchains/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" >/dev/null
step "cross-build"

if [[ -n $qt_includes ]]; then
    include_flags=()
    IFS=: read -ra dirs <<<"$qt_includes"
    for dir in "${dirs[@]}"; do
        # The host's own C library headers must not stand in for mingw's.
        [[ $dir == /usr/include || $dir == /usr/local/include ]] || include_flags+=("-I$dir")
    done
    # Linux's Qt headers declare exports in a way mingw warns about (-Wattributes); nothing else
    # may warn.
    for file in src/app/platform/WindowsWindow_win.cpp src/app/platform/AppPackageInfo.cpp \
        src/app/platform/SingleInstance.cpp src/app/platform/WindowsTrayIcon_win.cpp \
        src/app/platform/WindowsLoginStart_win.cpp src/app/platform/WindowsIdleMonitor_win.cpp; do
        x86_64-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-attributes \
            -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -DQUILLO_APP_NAME='"quillo"' -DQUILLO_APP_ID='"com.tessaly.quillo"' \
            -DQUILLO_VERSION='"0.0.0"' -DQUILLO_BUILD_NUMBER='"0"' -I"$src/src/app" \
            "${include_flags[@]}" "$src/$file" || fail "syntax check of $file"
    done
    step "syntax check of the app's Windows files"
fi

# One wine prefix, kept between runs; no Mono or Gecko prompts, no debug output, no display.
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wine wineboot -i >/dev/null 2>&1
    wineserver -w
fi
step "wine prefix"

checks=$build/tests/windows/win32_checks.exe
run_check() { # arguments of win32_checks
    local out
    if ! out=$(wine "$checks" "$@" 2>&1); then
        fail "win32_checks $*"
    fi
    [[ -n $out ]] && echo "$out" | sed 's/^/    /'
    return 0
}

run_check helpers
run_check idle
run_check version "$(winepath -w "$build/bin/quillo.exe")"
step "helpers and version block"

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
approved='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'
run_check runkey on
wine reg add "$run_key" /v quillo-check /t REG_SZ /d '"C:\q\quillo.exe" --minimized' /f >/dev/null
wine reg add "$approved" /v quillo-check /t REG_BINARY /d 030000000000000000000000 /f >/dev/null
run_check runkey off
run_check runkey approved-off
wine reg query "$approved" /v quillo-check >/dev/null 2>&1 && fail "StartupApproved entry left behind"
wine reg delete "$run_key" /v quillo-check /f >/dev/null 2>&1 || true
step "start at login in the Run key"

personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
wine reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1 || true
run_check theme unchanged
wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null
run_check theme dark
wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 1 /f >/dev/null
run_check theme light
wine reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null
run_check theme unchanged
step "title-bar theme from the registry"

# The host with a stand-in application library that writes report.txt.
host=$work/host
rm -rf "$host"
mkdir -p "$host/data"
cp "$build/bin/quillo.exe" "$host/"
process_state=$'argv_terminated=yes\napartment=sta\ndpi_awareness=per_monitor\nicon_group_101=yes'
host_case() { # name, expected exit code, expected report ("" for none), arguments...
    local name=$1 expected_code=$2 expected_report=$3
    shift 3
    rm -f "$host/report.txt"
    local code=0
    (cd "$host" && wine quillo.exe "$@" >"$host/stdout.txt" 2>"$host/stderr.txt") || code=$?
    [[ $code == "$expected_code" ]] || fail "host, $name: exit code $code, expected $expected_code"
    if [[ -n $expected_report ]]; then
        local report
        report=$(cat "$host/report.txt" 2>/dev/null || echo "<no report>")
        [[ $report == "$expected_report" ]] ||
            fail "host, $name: the application was given"$'\n'"$report"$'\n'"expected"$'\n'"$expected_report"
    fi
}
cp "$build/fake/app.dll" "$host/data/app.dll"
host_case "--foo bar" 0 $'argc=2\narg=--foo\narg=bar\n'"$process_state" --foo bar
host_case "no arguments" 0 $'argc=0\n'"$process_state"
host_case "empty and Chinese arguments" 0 $'argc=3\narg=\narg=工资\narg=a b\n'"$process_state" "" 工资 "a b"
QUILLO_FAKE_EXIT=1 host_case "window not made" 1 $'argc=0\n'"$process_state"
rm "$host/data/app.dll"
host_case "missing app.dll" 1 ""
grep -q '^quillo: cannot start the application library .*\\data\\app.dll: ' "$host/stderr.txt" ||
    fail "host, missing app.dll: stderr was '$(cat "$host/stderr.txt")'"
echo "not a library" >"$host/data/app.dll"
host_case "unloadable app.dll" 1 ""
step "host with a stand-in app.dll"

# A real window needs a display; the screen is larger than the window at 144 DPI, as wine
# keeps windows within the screen.
host_exe=$(winepath -w "$build/bin/quillo.exe")
wineserver -k 2>/dev/null || true
window_out=$(xvfb-run -a -s "-screen 0 2560x1600x24" bash -c '
    status=0
    for dpi in 96 120 144; do
        wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null
        wine "$1" window $dpi "$2" || status=1
    done
    wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
    wine "$1" tray || status=1
    wineserver -k
    exit $status' window-checks "$checks" "$host_exe" 2>&1) || fail "window checks"
echo "$window_out" | grep -v 'X connection to' | sed 's/^/    /'
step "window at 96, 120 and 144 DPI, tray icon (Xvfb)"

printf '  %-44s %5.1f s\n' "total" "$(awk -v a="$(date +%s.%N)" -v b="$started" 'BEGIN { print a - b }')"
if ((failures)); then
    echo "$failures Windows check(s) failed"
    exit 1
fi
echo "all Windows checks passed"
