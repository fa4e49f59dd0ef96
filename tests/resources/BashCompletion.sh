#!/usr/bin/env bash
# Drives the Tab completion of quillory-convert as bash does and holds what it
# offers against what the converter itself accepts.
# Usage: BashCompletion.sh COMPLETION CONVERTER
set -uo pipefail
source "$(dirname "$0")/HelpOptions.sh"
source "$1"
converter=$2
failures=0

fail()
{
    local message=$*
    echo "FAIL: ${message//$'\n'/ }" >&2
    failures=$((failures + 1))
}

# offers WORD...: what Tab offers for the last WORD after "quillory-convert".
offers()
{
    COMP_WORDS=(quillory-convert "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _quillory_convert
    printf '%s\n' "${COMPREPLY[@]}"
}

# holds LINES LINE: whether LINE is one of LINES.
holds()
{
    [[ $'\n'$1$'\n' == *$'\n'$2$'\n'* ]]
}

same()
{
    [[ "$(sort <<<"$1")" == "$(sort <<<"$2")" ]]
}

[[ "$(complete -p quillory-convert)" == *"-F _quillory_convert"* ]] || fail "no completion registered"

offered_options=$(offers --)
mapfile -t options < <(help_options "$converter")
((${#options[@]} > 0)) || fail "--help names no option"
for option in "${options[@]}"; do
    [[ $option == --* ]] || continue
    holds "$offered_options" "$option" || fail "$option is not offered"
    [[ $option == *= ]] || continue

    name=${option%=}
    values=$(offers "$name" = "")
    if [[ -n $values ]]; then
        mapfile -t arguments < <(sed "s/^/$option/" <<<"$values")
        "$converter" "${arguments[@]}" --help >/dev/null 2>&1 || fail "$name: the converter refuses one of: $values"
    fi
    # What the converter names when it refuses a value is offered, all of it.
    refusal=$("$converter" "$option?" 2>&1 >/dev/null | head -1)
    if [[ $refusal =~ takes\ one\ of:\ (.*) ]]; then
        listed=${BASH_REMATCH[1]//, /$'\n'}
        while IFS= read -r value; do
            holds "$values" "$value" || fail "$name: $value is not offered"
        done <<<"$listed"
    elif [[ $refusal =~ a\ whole\ number\ from\ 0\ to\ ([0-9]+) ]]; then
        same "$values" "$(seq 0 "${BASH_REMATCH[1]}")" || fail "$name: offers $values"
    fi
done

animations=$(offers --animation = "")
[[ "$(head -1 <<<"$animations")" == off && $(wc -l <<<"$animations") -eq 13 ]] \
    || fail "--animation offers $animations"
[[ "$(offers --animation = dr)" == dropWord ]] || fail "--animation=dr is not completed to dropWord"
[[ "$(offers --animation=dr)" == --animation=dropWord ]] || fail "--animation=dr in one word is not completed"
same "$(offers --target = "")" $'ie4\ncurrent' || fail "--target offers $(offers --target = "")"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir site site-dhtml
touch page.htm
same "$(offers "")" $'site\nsite-dhtml' || fail "SOURCE offers $(offers "")"
same "$(offers --links=Red site s)" $'site\nsite-dhtml' || fail "DEST offers $(offers --links=Red site s)"
[[ -z "$(offers --stdin "")" ]] || fail "--stdin takes no folder, yet $(offers --stdin "") is offered"

echo "${#options[@]} options of --help checked, $failures failures"
((failures == 0))
