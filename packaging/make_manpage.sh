#!/usr/bin/env bash
# Writes the manual page tarvex.1 (gzip-compressed, as Debian keeps manual pages) from the help
# that the program prints: "tarvex --help" gives the synopsis, the commands and the options, and
# "tarvex COMMAND --help" the section of each command it lists. The page says nothing of its own
# but its one-line summary and date.
# Usage: make_manpage.sh TARVEX VERSION DATE SUMMARY OUTPUT
set -euo pipefail
tarvex=$1 version=$2 date=$3 summary=$4 output=$5

# A sanitizer build's program reports the memory Qt keeps until the end; only the help counts here.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen

# Text for roff: backslashes kept, a leading dot or quote not read as a request, option dashes
# as minus signs.
roff_text() {
    sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/" -e 's/--/\\-\\-/g' \
        -e 's/\(^\|[ ("]\)-\([A-Za-z]\)/\1\\-\2/g'
}

# One help text as roff: the usage line (left out: the caller shows it), paragraphs, and each
# "Heading:" section of "  term  text" entries (continued on indented lines) as a tagged list.
help_to_roff() {
    roff_text | awk -v heading_macro="$1" '
        function flush() { if (term != "") { print ".TP"; print "\\fB" term "\\fR"; print text } term = "" }
        NR == 1 && /^Usage:/ { next }
        /^[A-Z][A-Za-z ]*:$/ { flush(); sub(/:$/, ""); print heading_macro " " toupper($0); in_list = 1; next }
        /^$/ { flush(); in_list = 0; next }
        in_list && /^  [^ ]/ {
            flush()
            line = substr($0, 3)
            split_at = match(line, /  +/)
            if (split_at) { term = substr(line, 1, split_at - 1); text = substr(line, split_at + RLENGTH) }
            else { term = line; text = "" }
            next
        }
        in_list && /^   / { sub(/^ +/, ""); text = text "\n" $0; next }
        { flush(); print ".PP"; print }
        END { flush() }'
}

usage_of() {
    local line
    line=$(head -n 1)
    line=${line#Usage: }
    printf '%s\n' "${line#tarvex }"
}

help=$("$tarvex" --help)
commands=$(printf '%s\n' "$help" |
    awk '/^Commands:$/ { on = 1; next } /^$/ { on = 0 } on && /^  [a-z]/ { print $1 }')
if [[ -z "$commands" ]]; then
    echo "make_manpage: \"$tarvex --help\" lists no commands" >&2
    exit 1
fi

page=$(mktemp)
trap 'rm -f "$page"' EXIT
{
    printf '.TH TARVEX 1 "%s" "tarvex %s" "User Commands"\n' "$date" "$version"
    printf '.SH NAME\ntarvex \\- %s\n' "$(printf '%s' "$summary" | roff_text)"
    printf '.SH SYNOPSIS\n.B tarvex\n%s\n' "$(printf '%s\n' "$help" | usage_of | roff_text)"
    printf '.SH DESCRIPTION\n'
    printf '%s\n' "$help" | help_to_roff .SH
    for command in $commands; do
        command_help=$("$tarvex" "$command" --help)
        printf '.SH "TARVEX %s"\n' "${command^^}"
        printf '.B tarvex %s\n%s\n' "$command" \
            "$(printf '%s\n' "$command_help" | usage_of | sed "s/^$command //" | roff_text)"
        printf '%s\n' "$command_help" | help_to_roff .SS
    done
} >"$page"
gzip -9n -c "$page" >"$output"
