#!/usr/bin/env bash
# The cheap static checks of the test command (a few seconds on a built tree):
#   qmllint on every QML file of the module, failing on any warning or hint;
#   clang-format on every C++ file, failing on any difference;
#   the one-way dependencies of the folders (scripts/check-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
status=0

# The module's lint target knows the import paths and resources; it lints every *.qml
# under src/app.
lint=$(cmake --build "$build_dir" --target all_qmllint 2>&1) || true
if grep -qE '^(Warning|Info|Error)' <<<"$lint"; then
    grep -E -A3 '^(Warning|Info|Error)' <<<"$lint" >&2
    echo "qmllint: the QML above needs attention" >&2
    status=1
fi

mapfile -t sources < <(find src tests tools -name '*.cpp' -o -name '*.h' | sort)
if ! clang-format --dry-run --Werror "${sources[@]}" 2>/dev/null; then
    clang-format --dry-run "${sources[@]}" 2>&1 | grep -E '^[^ ].*warning:' | cut -d: -f1 | sort -u |
        sed 's/^/clang-format: not formatted: /' >&2
    status=1
fi

bash scripts/check-deps.sh || status=1
exit $status
