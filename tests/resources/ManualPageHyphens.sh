#!/usr/bin/env bash
# A manual page breaks no word with a hyphen at any width: it reads the same
# as with hyphenation turned off by the reader (man's register HY=0).
# Usage: ManualPageHyphens.sh PAGE...
set -euo pipefail
status=0
for page in "$@"; do
    for width in 50 65 80; do
        if ! diff <(groff -man -Tutf8 -rLL=${width}n "$page" 2>&1) \
                  <(groff -man -Tutf8 -rLL=${width}n -rHY=0 "$page" 2>&1) >/dev/null; then
            echo "$(basename "$page") hyphenates words at $width columns" >&2
            status=1
        fi
    done
done
exit $status
