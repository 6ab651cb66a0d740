#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the result: the bin/ link reaches the host
# and its data/app.so, the installed program starts (offscreen) and ends cleanly on SIGTERM, the
# launcher entry and the AppStream metainfo validate and agree with the program, the icons are
# there in the right sizes, and uninstalling leaves nothing behind.
# Usage: install-test.sh <build dir> <source dir> <app id> <app name>
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
app_id=$3
app_name=$4

work=$(mktemp -d)
manifest=$build/install_manifest.txt
pid=
cleanup() {
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
    # The developer's own install manifest survives this test.
    if [[ -f $work/manifest.saved ]]; then cp -p "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
[[ -f $manifest ]] && cp -p "$manifest" "$work/manifest.saved"
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# The program: bin/<name> is a link to the host, which has data/app.so beside it.
link=$prefix/bin/$app_name
[[ -L $link ]] || fail "$link is not a link"
host=$(readlink -f "$link")
[[ $host == "$prefix"/*/"$app_name"/"$app_name" && -x $host ]] || fail "the link leads to '$host'"
[[ -f $(dirname "$host")/data/app.so ]] || fail "no data/app.so beside $host"
[[ $(readlink "$link") != /* ]] || fail "the link is absolute: $(readlink "$link")"

# Started through the link with an empty data folder it runs until asked to quit, and a second
# start hands over to it.
data=$work/data
runtime=$work/runtime
mkdir -p "$data" "$runtime"
chmod 700 "$runtime"
QT_QPA_PLATFORM=offscreen QUILLO_DATA_DIR=$data XDG_RUNTIME_DIR=$runtime \
    "$link" >"$work/app.log" 2>&1 &
pid=$!
for _ in $(seq 600); do # up to 60 s on a slow machine
    [[ -f $data/quillo.db ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [[ -f $data/quillo.db ]] && kill -0 "$pid" 2>/dev/null; then
    # A second start on the same data folder shows the running window and ends with 0 in 2 s.
    second_start=$(date +%s%N)
    code=0
    QT_QPA_PLATFORM=offscreen QUILLO_DATA_DIR=$data XDG_RUNTIME_DIR=$runtime \
        timeout 10 "$link" >"$work/second.log" 2>&1 || code=$?
    elapsed_ms=$((($(date +%s%N) - second_start) / 1000000))
    [[ $code == 0 ]] || fail "a second start ended with $code: $(cat "$work/second.log")"
    ((elapsed_ms < 2000)) || fail "a second start took $elapsed_ms ms"
    for _ in $(seq 50); do
        grep -q "Showing the window for a later start" "$work/app.log" && break
        sleep 0.1
    done
    grep -q "Showing the window for a later start" "$work/app.log" ||
        fail "the running program was not asked to show its window: $(cat "$work/app.log")"
    kill -0 "$pid" 2>/dev/null || fail "the running program ended after a second start"
    kill -TERM "$pid"
    code=0
    wait "$pid" || code=$?
    [[ $code == 0 ]] || fail "the installed program ended with $code after SIGTERM"
else
    fail "the installed program did not start: $(cat "$work/app.log")"
fi
pid=

# Launcher entry.
desktop=$prefix/share/applications/$app_id.desktop
if [[ -f $desktop ]]; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
    [[ -z $out ]] || fail "desktop-file-validate: $out"
    key() { sed -n "s/^$1=//p" "$desktop"; }
    [[ $(key StartupWMClass) == "$app_name" ]] || fail "StartupWMClass is '$(key StartupWMClass)'"
    [[ $(key Icon) == "$app_id" ]] || fail "Icon is '$(key Icon)'"
    [[ $(key Exec) == "$app_name" && -x $prefix/bin/$(key Exec) ]] || fail "Exec is '$(key Exec)'"
else
    fail "no $desktop"
fi

# AppStream metainfo: valid without warnings, and naming the launcher entry.
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [[ -f $metainfo ]]; then
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
    ! grep -qE '^[EW]:' <<<"$out" || fail "appstreamcli validate: $out"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not name $app_id.desktop"
else
    fail "no $metainfo"
fi

# Icons: the scalable logo and each PNG size, the size being what its folder says.
icons=$prefix/share/icons/hicolor
cmp -s "$icons/scalable/apps/$app_id.svg" "$src/src/app/ui/assets/logo.svg" ||
    fail "no scalable icon"
for size in 16 24 32 48 64 128 256 512; do
    png=$icons/${size}x${size}/apps/$app_id.png
    if [[ ! -f $png ]]; then
        fail "no $png"
        continue
    fi
    # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print ($1*16777216 + $2*65536 + $3*256 + $4), ($5*16777216 + $6*65536 + $7*256 + $8) }')
    [[ $w == "$size" && $h == "$size" ]] || fail "$png is ${w}x${h}"
done

# Uninstalling removes every file and link, and the program's own folders.
cmake -DMANIFEST="$manifest" -P "$src/packaging/Uninstall.cmake" >/dev/null
left=$(find "$prefix" \( -type f -o -type l \) -print)
[[ -z $left ]] || fail "left after uninstalling: $left"
[[ ! -e $(dirname "$host") ]] || fail "left after uninstalling: $(dirname "$host")"

if ((failures)); then
    echo "$failures install check(s) failed"
    exit 1
fi
echo "install, start, launcher entry, metainfo, icons and uninstall checked"
