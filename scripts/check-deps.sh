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

# Each screen's folder under features/ is a unit of its own: it may use another screen's folder
# only through a link declared here (what it uses, and why), and the lower layers as above.
declare -A feature_links=(
    [home]="goal"              # the goal dialog opens from the home screen's goal row
    [settings]="goal update"   # the goal dialog, the update entry's dialogs and prompt
    [records]="export"         # the CSV export button in the title bar
    [summary]="export"         # the same button for one month
    [tray]="home"              # the tooltip's status words are the home screen's
)

status=0
breach() {
    echo "dependency check: $1" >&2
    status=1
}

# Sets `folder` to the folder of a file ("entry" for the entry routine directly in src/app,
# "features/<screen>" for a screen's files); a variable, not output, so that no subshell is
# forked per line.
file_folder() {
    folder=${1%%/*}
    [[ $folder == "$1" ]] && folder=entry
    if [[ $folder == features ]]; then
        local rest=${1#features/}
        [[ $rest == */* ]] && folder=features/${rest%%/*}
    fi
    return 0
}

# Whether folder $1 may use folder $2.
allowed() {
    [[ $1 == "$2" || $1 == entry ]] && return 0
    local own=${1%%/*} used=${2%%/*}
    if [[ $own == features && $used == features ]]; then
        [[ " ${feature_links[${1#features/}]:-} " == *" ${2#features/} "* ]]
        return
    fi
    [[ -n ${may_use[$own]+x} ]] || return 0 # reported once as a folder in no line
    [[ " ${may_use[$own]} " == *" $used "* ]]
}

for dir in */; do
    dir=${dir%/}
    [[ -n ${may_use[$dir]+x} ]] || breach "src/app/$dir has no line in scripts/check-deps.sh"
done

# One grep per kind over the whole tree (a fork per file made the check slow). Lines come as
# "./path:match"; file_folder() and allowed() are plain bash.

# C++: every folder named by an include must be one the file's folder may use.
declare -A seen_include
while IFS= read -r line; do
    file=${line%%:*}
    file=${file#./}
    used=${line#*:}
    used=${used#*\"}
    used=${used%/}
    [[ $used == features/* ]] || used=${used%%/*}
    [[ -n ${may_use[${used%%/*}]+x} ]] || continue
    [[ -n ${seen_include[$file|$used]+x} ]] && continue
    seen_include[$file|$used]=1
    file_folder "$file"
    own=$folder
    allowed "$own" "$used" || breach "$file includes from $used/, which $own/ may not use"
done < <(grep -rHoE '^\s*(#include|Q_MOC_INCLUDE\() *"[a-z0-9]+/([a-z0-9]+/)?' --include='*.cpp' \
    --include='*.h' . | sort)

# QML: the folder that defines each type, then every type a QML file uses.
declare -A type_folder
while IFS= read -r file; do
    file=${file#./}
    name=${file##*/}
    file_folder "$file"
    type_folder[${name%.qml}]=$folder
done < <(find . -name '*.qml')
# A foreign registration names a type that belongs to the class it wraps.
mapfile -t foreign < <(grep -rlE 'QML_FOREIGN' --include='*.h' .)
while IFS= read -r line; do
    header=${line%%:*}
    [[ " ${foreign[*]} " == *" $header "* ]] && continue
    class=${line#*:class }
    class=${class%%[ :]*}
    file_folder "${header#./}"
    type_folder[$class]=$folder
done < <(grep -rlE 'QML_(ELEMENT|NAMED_ELEMENT|SINGLETON)' --include='*.h' . |
    xargs grep -HoE '^class [A-Za-z0-9_]+ *:')

declare -A seen_type
while IFS= read -r line; do
    file=${line%%:*}
    file=${file#./}
    rest=${line#*:}
    [[ $rest =~ ^[[:space:]]*// ]] && continue
    file_folder "$file"
    own=$folder
    while [[ $rest =~ (^|[^A-Za-z0-9_])([A-Z][A-Za-z0-9_]*)[[:space:]]*[\{.](.*) ]]; do
        type=${BASH_REMATCH[2]}
        rest=${BASH_REMATCH[3]}
        [[ -n ${type_folder[$type]+x} ]] || continue
        [[ -n ${seen_type[$file|$type]+x} ]] && continue
        seen_type[$file|$type]=1
        allowed "$own" "${type_folder[$type]}" ||
            breach "$file uses $type from ${type_folder[$type]}/, which $own/ may not use"
    done
done < <(grep -rHE '\b[A-Z][A-Za-z0-9_]*\s*[{.]' --include='*.qml' . | sort)

exit $status
