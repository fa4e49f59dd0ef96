#!/usr/bin/env bash
# Every option that the converter's --help names heads an entry (a .TP item)
# of its manual page.
# Usage: ManualPage.sh CONVERTER PAGE
set -euo pipefail
source "$(dirname "$0")/HelpOptions.sh"
converter=$1 page=$2

# The line after each .TP, with roff's hyphens and font changes undone.
entries=$(awk 'previous == ".TP" { print } { previous = $1 }' "$page" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g')

mapfile -t options < <(help_options "$converter")
missing=0
for option in "${options[@]}"; do
    option=${option%=}
    if ! grep -qE -- "(^|[ \"])$option([= \"]|\$)" <<<"$entries"; then
        echo "$page has no entry for $option" >&2
        missing=$((missing + 1))
    fi
done
echo "${#options[@]} options of --help, $missing without an entry in $(basename "$page")"
((${#options[@]} > 0 && missing == 0))
