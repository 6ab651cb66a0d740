#!/usr/bin/env bash
# Dependencies run one way: a folder of src/app may use its own layer and the layers below
# it, never one above. Checked for C++ includes (#include "folder/..." and Q_MOC_INCLUDE)
# and for QML files, which may not use a type that a higher layer defines (a QML file or a
# C++ class registered with QML_ELEMENT / QML_SINGLETON). Prints each breach; fails on any.
set -euo pipefail
cd "$(dirname "$0")/../src/app"

# The layers, lowest first; folders on one line form one layer and may use each other.
# A new folder under src/app goes on a line here, or this check fails.
layers=(
    "core"
    "session storage achievements notify telemetry update i18n platform"
    "ui"
    "features"
    "root"
)
entry_layer=${#layers[@]} # AppMain.cpp and Main.qml, directly in src/app

declare -A layer_of
for i in "${!layers[@]}"; do
    for folder in ${layers[$i]}; do
        layer_of[$folder]=$i
    done
done

status=0
breach() {
    echo "dependency check: $1" >&2
    status=1
}

# The layer of a file by its first folder.
file_layer() {
    local top=${1%%/*}
    if [[ $top == "$1" ]]; then
        echo "$entry_layer"
    elif [[ -n ${layer_of[$top]+x} ]]; then
        echo "${layer_of[$top]}"
    else
        echo "unknown"
    fi
}

for dir in */; do
    dir=${dir%/}
    [[ -n ${layer_of[$dir]+x} ]] || breach "src/app/$dir is in no layer of scripts/check-deps.sh"
done

# C++: every folder named by an include must be on the file's layer or below it.
while IFS= read -r file; do
    own=$(file_layer "$file")
    [[ $own == unknown ]] && continue
    while IFS= read -r used; do
        [[ -n ${layer_of[$used]+x} ]] || continue
        if ((layer_of[$used] > own)); then
            breach "$file includes from $used/ (a higher layer)"
        fi
    done < <(grep -hoE '^\s*(#include|Q_MOC_INCLUDE\() *"[a-z]+/' "$file" | grep -oE '"[a-z]+/' | tr -d '"/')
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)

# QML: the types each layer defines, then every type a QML file uses.
declare -A type_layer
while IFS= read -r file; do
    name=$(basename "$file" .qml)
    type_layer[$name]=$(file_layer "$file")
done < <(find . -name '*.qml' | sed 's|^\./||')
while IFS= read -r header; do
    # A foreign registration names a type that belongs to the class it wraps.
    grep -q 'QML_FOREIGN' "$header" && continue
    for class in $(grep -oE '^class [A-Za-z0-9_]+ *:' "$header" | awk '{print $2}'); do
        type_layer[$class]=$(file_layer "$header")
    done
done < <(grep -rlE 'QML_(ELEMENT|NAMED_ELEMENT|SINGLETON)' --include='*.h' . | sed 's|^\./||')

while IFS= read -r file; do
    own=$(file_layer "$file")
    [[ $own == unknown ]] && continue
    for type in $(grep -v '^\s*//' "$file" | grep -oE '\b[A-Z][A-Za-z0-9_]*\s*[{.]' |
        grep -oE '^[A-Za-z0-9_]+' | sort -u); do
        [[ -n ${type_layer[$type]+x} ]] || continue
        if ((type_layer[$type] > own)); then
            breach "$file uses $type (a higher layer)"
        fi
    done
done < <(find . -name '*.qml' | sed 's|^\./||' | sort)

exit $status
