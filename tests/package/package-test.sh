#!/usr/bin/env bash
# Installs the Debian package as a user does (apt-get install ./quillo_*.deb, so that its
# dependencies resolve), starts /usr/bin/quillo under Xvfb until its window shows, removes the
# package with dpkg -r and checks that none of its files are left and that the user's data
# folder is untouched. Run as root (the README's test command does).
# Usage: package-test.sh <deb>
set -euo pipefail
deb=$(readlink -f "$1")
work=$(mktemp -d)
xvfb=
app=
installed=
cleanup() {
    [[ -n $app ]] && kill -KILL "$app" 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    [[ -n $installed ]] && dpkg -r quillo >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() { # check <what> <command...>
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $what"
    fi
}

# What the package says and holds, before installing it.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6quick6 qml6-module-qtquick-controls qml6-module-qtquick-dialogs \
    qml6-module-qtqml-workerscript fonts-noto-cjk; do
    check "Depends names $p ($depends)" grep -qE "(^|, )$p( |,|$)" <<<"$depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 ($7 == "->" ? " -> " $8 : "") }')
for f in ./usr/lib/quillo/quillo ./usr/lib/quillo/data/app.so "./usr/bin/quillo -> ../lib/quillo/quillo" \
    ./usr/share/applications/com.tessaly.quillo.desktop ./usr/share/metainfo/com.tessaly.quillo.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/com.tessaly.quillo.svg \
    ./usr/share/icons/hicolor/256x256/apps/com.tessaly.quillo.png ./usr/share/man/man1/quillo.1.gz \
    ./usr/share/doc/quillo/copyright ./usr/share/doc/quillo/changelog.Debian.gz; do
    check "the package holds $f" grep -qxF "$f" <<<"$contents"
done

# Installed with its dependencies; the Recommends are left out so that the machine keeps what
# the project's own scripts installed (an opener on PATH would change other tests).
apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; echo "FAIL apt-get install"; exit 1; }
installed=1
mapfile -t files < <(dpkg -L quillo | while read -r f; do [[ -f $f || -L $f ]] && echo "$f"; done)
check "dpkg lists the installed files" test "${#files[@]}" -gt 10
check "quillo --version" test "$(/usr/bin/quillo --version)" = "quillo $(dpkg-deb -f "$deb" Version | sed 's/-\([0-9]*\)$/+\1/')"
check "man quillo" bash -c 'zcat /usr/share/man/man1/quillo.1.gz | grep -q "^\.TH QUILLO 1"'

# Started as a user starts it, on a display of its own, with a home of its own.
home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
display=:$(cat "$work/display")
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$display" \
    LANG=C.UTF-8 /usr/bin/quillo >"$work/app.log" 2>&1 &
app=$!
shown=
for _ in $(seq 600); do # up to 60 s on a slow machine
    if xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '"Quillo": ("quillo"'; then
        shown=1
        break
    fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
check "the installed program shows its window ($(tail -3 "$work/app.log"))" test -n "$shown"
data=$home/.local/share/quillo/quillo
check "the data folder was made" test -f "$data/quillo.db"
kill -TERM "$app" 2>/dev/null || true
code=0
wait "$app" || code=$?
app=
check "the program ended with 0 on SIGTERM (got $code)" test "$code" = 0
before=$(cd "$data" && find . -type f -exec sha256sum {} + | sort)

# Removed: none of its files are left, its folder is gone, the user's data stays as it was.
dpkg -r quillo >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; echo "FAIL dpkg -r"; exit 1; }
installed=
left=()
for f in "${files[@]}"; do [[ -e $f || -L $f ]] && left+=("$f"); done
check "no file left after dpkg -r: ${left[*]}" test "${#left[@]}" = 0
check "no /usr/lib/quillo left" test ! -e /usr/lib/quillo
check "the user's data folder is untouched" test "$before" = "$(cd "$data" && find . -type f -exec sha256sum {} + | sort)"

echo "package: $passed passed, $failed failed"
((failed == 0))
