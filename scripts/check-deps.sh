#!/usr/bin/env bash
# Dependencies run one way: a folder of src/app may use itself and the folders the table
# below grants it, never one above. Checked for C++ includes (#include "folder/..." and
# Q_MOC_INCLUDE) and for QML files, which may not use a type that a folder it may not use
# defines (a QML file or a C++ class registered with QML_ELEMENT / QML_SINGLETON). Prints each
# breach; fails on any. QUILLO_APP_SRC checks another copy of src/app (the check's own test).
set -euo pipefail
cd "${QUILLO_APP_SRC:-$(dirname "$0")/../src/app}"

# What each folder may use, lowest first. A new folder under src/app gets a line here, or this
# check fails. The entry routine (AppMain.cpp, Main.qml) may use every folder.
declare -A may_use=(
    [core]=""
    [storage]="core"
    [platform]="core"
    [i18n]="core storage"
    [notify]="core storage i18n"
    [telemetry]="core storage"
    [update]="core platform telemetry"
    [session]="core storage platform i18n notify telemetry"
    [achievements]="core storage i18n notify telemetry session"
    [ui]="core storage platform notify i18n telemetry update session achievements"
    [features]="core storage platform notify i18n telemetry update session achievements ui"
    [root]="core storage platform notify i18n telemetry update session achievements ui features"
)

status=0
breach() {
    echo "dependency check: $1" >&2
    status=1
}

# The folder of a file ("entry" for the entry routine directly in src/app).
file_folder() {
    local top=${1%%/*}
    if [[ $top == "$1" ]]; then
        echo entry
    else
        echo "$top"
    fi
}

# Whether folder $1 may use folder $2.
allowed() {
    [[ $1 == "$2" || $1 == entry ]] && return 0
    [[ -n ${may_use[$1]+x} ]] || return 0 # reported once as a folder in no line
    [[ " ${may_use[$1]} " == *" $2 "* ]]
}

for dir in */; do
    dir=${dir%/}
    [[ -n ${may_use[$dir]+x} ]] || breach "src/app/$dir has no line in scripts/check-deps.sh"
done

# C++: every folder named by an include must be one the file's folder may use.
while IFS= read -r file; do
    own=$(file_folder "$file")
    while IFS= read -r used; do
        [[ -n ${may_use[$used]+x} ]] || continue
        if ! allowed "$own" "$used"; then
            breach "$file includes from $used/, which $own/ may not use"
        fi
    done < <(grep -hoE '^\s*(#include|Q_MOC_INCLUDE\() *"[a-z0-9]+/' "$file" | grep -oE '"[a-z0-9]+/' | tr -d '"/' | sort -u)
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)

# QML: the folder that defines each type, then every type a QML file uses.
declare -A type_folder
while IFS= read -r file; do
    name=$(basename "$file" .qml)
    type_folder[$name]=$(file_folder "$file")
done < <(find . -name '*.qml' | sed 's|^\./||')
while IFS= read -r header; do
    # A foreign registration names a type that belongs to the class it wraps.
    grep -q 'QML_FOREIGN' "$header" && continue
    for class in $(grep -oE '^class [A-Za-z0-9_]+ *:' "$header" | awk '{print $2}'); do
        type_folder[$class]=$(file_folder "$header")
    done
done < <(grep -rlE 'QML_(ELEMENT|NAMED_ELEMENT|SINGLETON)' --include='*.h' . | sed 's|^\./||')

while IFS= read -r file; do
    own=$(file_folder "$file")
    for type in $(grep -v '^\s*//' "$file" | grep -oE '\b[A-Z][A-Za-z0-9_]*\s*[{.]' |
        grep -oE '^[A-Za-z0-9_]+' | sort -u); do
        [[ -n ${type_folder[$type]+x} ]] || continue
        if ! allowed "$own" "${type_folder[$type]}"; then
            breach "$file uses $type from ${type_folder[$type]}/, which $own/ may not use"
        fi
    done
done < <(find . -name '*.qml' | sed 's|^\./||' | sort)

exit $status
