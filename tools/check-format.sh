#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}" 2>/tmp/format-check.$$; then
    grep -o '^[^:]*:' /tmp/format-check.$$ | sort -u | sed 's/:$/ differs from .clang-format/' >&2
    rm -f /tmp/format-check.$$
    echo "Format them with: clang-format -i FILE" >&2
    exit 1
fi
rm -f /tmp/format-check.$$
