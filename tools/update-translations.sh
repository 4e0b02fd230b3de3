#!/usr/bin/env bash
# Brings the translation files (resources/locales/<locale>/<module>_<locale>.ts) in step with the
# sources: new texts are added unfinished, texts gone from the sources are dropped.
#   tools/update-translations.sh            update the files in place
#   tools/update-translations.sh <folder>   update copies in <folder>/<locale>/ instead, and write
#                                           every text the sources mark into <folder>/all.ts
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
locales="$root/resources/locales"
into="${1:-}"
lupdate="${LUPDATE:-lupdate}"
# Texts are found without line numbers, so that moving code changes no file; the preferences
# forms translate through a helper named Tr.
options=(-silent -no-obsolete -locations none -tr-function-alias translate+=Tr -source-language en_US)

# The sources below the given folders and files, in a stable order.
sources() {
    local item
    local -a keep=() drop=()
    for item in "$@"; do
        if [[ "$item" == -* ]]; then drop+=("$root/${item#-}"); else keep+=("$root/$item"); fi
    done
    find "${keep[@]}" -type d \( -name tests -o -name bench -o -name fuzz \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort | while read -r file; do
        for item in "${drop[@]+"${drop[@]}"}"; do
            [[ "$file" == "$item"/* ]] && continue 2
        done
        printf '%s\n' "$file"
    done
}

# lupdate names a class's texts after its namespace only when it reads the class's header.
while read -r folder; do
    options+=(-I "$folder")
done < <(find "$root/App" "$root/Platform" "$root/Applications" "$root/ui_elements" -type d -name include | LC_ALL=C sort)

list="$(mktemp)"
trap 'rm -f "$list"' EXIT
while read -r module folders; do
    [[ -z "$module" || "$module" == \#* ]] && continue
    # shellcheck disable=SC2086
    sources $folders >"$list"
    # Locale folders are named language_COUNTRY; the tests beside them are none.
    for folder in "$locales"/[a-z][a-z]_[A-Z][A-Z]/; do
        locale="$(basename "$folder")"
        file="$folder${module}_$locale.ts"
        if [ -n "$into" ]; then
            mkdir -p "$into/$locale"
            [ -f "$file" ] && cp "$file" "$into/$locale/"
            file="$into/$locale/${module}_$locale.ts"
        fi
        "$lupdate" "${options[@]}" -target-language "$locale" "@$list" -ts "$file" \
            2> >(grep -v "undeclared qualified class" >&2)
    done
done <"$locales/catalogues.txt"

if [ -n "$into" ]; then
    sources App Platform Applications ui_elements QA PhotoUtil Proc >"$list"
    rm -f "$into/all.ts"
    # Its complaints about code that is not Qt's would hide the point.
    "$lupdate" "${options[@]}" "@$list" -ts "$into/all.ts" 2>/dev/null
fi
