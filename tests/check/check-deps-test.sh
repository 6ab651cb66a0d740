#!/usr/bin/env bash
# The dependency check itself: it passes on the tree as it is and fails, naming the file, on a
# copy of the tree given each breach below (a lower folder reaching a higher one).
set -uo pipefail
repo=$1
check="$repo/scripts/check-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

expect() { # expect <pass|fail> <what> [file-named-in-output]
    local want=$1 what=$2 named=${3:-}
    local out rc
    out=$(QUILLO_APP_SRC="$work/app" bash "$check" 2>&1)
    rc=$?
    if [[ $want == pass && $rc -eq 0 ]] || [[ $want == fail && $rc -ne 0 && $out == *"$named"* ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what (exit $rc)"
        echo "$out"
    fi
}

fresh() {
    rm -rf "$work/app"
    cp -r "$repo/src/app" "$work/app"
}

fresh
expect pass "the tree as it is"

breaches=(
    'storage/Breach.h|#include "session/AppProvider.h"'
    'core/Breach.h|#include "storage/StorageService.h"'
    'platform/Breach.cpp|#include "session/WorkStatus.h"'
    'session/Breach.h|#include "achievements/GamificationService.h"'
    'i18n/Breach.h|#include "notify/NotificationService.h"'
    'ui/Breach.h|Q_MOC_INCLUDE("features/home/HomeViewModel.h")'
)
for entry in "${breaches[@]}"; do
    fresh
    file=${entry%%|*}
    printf '#pragma once\n%s\n' "${entry#*|}" >"$work/app/$file"
    expect fail "$file: ${entry#*|}" "$file"
done

fresh
printf 'import QtQuick\nItem { HomePage {} }\n' >"$work/app/ui/Breach.qml"
expect fail "a ui QML file using a feature's page" "ui/Breach.qml"

# One screen's folder using another's without a declared link: an include, a QML type.
fresh
printf '#pragma once\n#include "features/summary/WorkSummaryModel.h"\n' \
    >"$work/app/features/goal/Breach.h"
expect fail "a screen including another screen's header" "features/goal/Breach.h"
fresh
printf 'import QtQuick\nItem { GoalDialog {} }\n' >"$work/app/features/records/Breach.qml"
expect fail "a screen using another screen's QML type" "features/records/Breach.qml"
fresh
printf 'import QtQuick\nItem { CsvExportButton {} }\n' >"$work/app/features/summary/Fine.qml"
expect pass "a declared link between screens"

fresh
mkdir "$work/app/extras"
expect fail "a folder with no line in the table" "src/app/extras"

echo "check-deps: $passed passed, $failed failed"
((failed == 0))
