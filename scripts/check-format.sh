#!/usr/bin/env bash
# Fails when a C++ source of the project deviates from .clang-format; prints each deviation.
# Usage: scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh format
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi
report=$(clang-format --dry-run "${files[@]}" 2>&1 || true)
count=$(grep -c 'warning:' <<<"$report" || true)
if [[ "$count" -gt 0 ]]; then
    grep 'warning:' <<<"$report" | head -n 40 >&2
    echo "check-format: $count deviations from .clang-format; run scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
