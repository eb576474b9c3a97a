#!/usr/bin/env bash
# Runs one QtTest program of the Windows build under Wine and prints its report, for CTest.
# QtTest's report does not come through Wine's standard output, so the program writes it to a file.
# Wine hands no variable named QT_... to a Windows program (they are meant for the system's own
# Qt); a variable WINEQT_... arrives as QT_..., so each QT_ variable is passed on that way.
# Usage: scripts/wine-test.sh program.exe [arguments...]
set -uo pipefail

program=${1:?usage: scripts/wine-test.sh program.exe [arguments...]}
shift
report=$(mktemp "${TMPDIR:-/tmp}/tarvex-wine-test.XXXXXX")
trap 'rm -f "$report"' EXIT

while IFS= read -r -d '' variable; do
    case "$variable" in
    QT_*) export "WINE$variable" ;;
    esac
done < <(env -0)

status=0
WINEDEBUG=${WINEDEBUG:--all} wine "$program" -o "$report,txt" "$@" || status=$?
cat "$report"
exit "$status"
