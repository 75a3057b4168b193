#!/usr/bin/env bash
# The house's layers, read from the includes: every #include of one of our headers under
# editor/ must go to a folder its own folder may reach, so that a change to a feature's header
# rebuilds that feature and the shell only, and no lower layer can come to depend on a feature.
# Lists every include that breaks a layer, with the rule it breaks, and fails if there is any.
#
# Usage: layers_test.sh [folder] (default: the repository's editor/).
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)/editor}
cd "$root" || exit 2

# The folders the features live in: each reaches the program through shell/Host.h alone and
# works on the documents' record, never on another feature.
features="documents tags generators conversions search preview sitetools checks aids"

# Headers of one feature (or of the shell) that another may include: the document record every feature works on,
# and headers that are plainly data or values, which include none of our headers themselves
# (checked below), so that including them drags no feature in.
declare -A shared=(
    [documents/Child.h]="the document record every feature works on"
    [documents/PathNames.h]="string operations on file names: no state, no window"
    [tags/TagTemplate.h]="a markup template's two parts, which the host's insert_parts takes"
    [tags/CommandWords.h]="the table of command words the host hands out (Host::command_words)"
    [generators/ColorText.h]="colour values and their HTML text: no state, no window"
    [shell/MenuNames.h]="the names of the menu items the shell makes and the command words: constants only"
)

is_feature() { [[ " $features " == *" $1 "* ]]; }

# What the file's folder may include besides its own folder; prints the rule it breaks, or
# nothing when the include is allowed. $1 the including file, $2 the included path, $3 its
# top folder.
broken_rule() {
    local file=$1 inc=$2 top=$3 own=${1%%/*}
    if [ "$inc" = shell/Main.h ] && [ "$own" != shell ]; then
        echo "only editor/shell includes shell/Main.h; a feature reaches the program through shell/Host.h"
        return
    fi
    case $own in
    engine)
        [ "$top" = engine ] || echo "engine/ includes only engine/"
        ;;
    services)
        [ "$top" = services ] || echo "services/ includes only services/"
        ;;
    textcontrol)
        case $top in engine | textcontrol | highlight | services) ;;
        *) echo "textcontrol/ includes only engine/, textcontrol/, highlight/ and services/" ;;
        esac
        ;;
    highlight)
        [ "$top" = highlight ] || echo "highlight/ includes only highlight/"
        ;;
    htmldata)
        [ "$top" = htmldata ] || echo "htmldata/ includes only htmldata/"
        ;;
    markup)
        case $top in markup | services) ;;
        *) echo "markup/ includes only markup/ and services/" ;;
        esac
        ;;
    longrun)
        case $top in longrun | services | textcontrol) ;;
        *) echo "longrun/ includes only longrun/, services/ and textcontrol/" ;;
        esac
        ;;
    shell) ;;
    *)
        if ! is_feature "$own"; then
            echo "editor/$own has no place in the layers: give it one in tests/scripts/layers_test.sh"
        elif [ "$top" = shell ]; then
            [ "$inc" = shell/Host.h ] || [ -n "${shared[$inc]+set}" ] ||
                echo "a feature includes of the shell only shell/Host.h (and the headers listed as shared)"
        elif is_feature "$top" && [ "$top" != "$own" ] && [ -z "${shared[$inc]+set}" ]; then
            echo "a feature includes no other feature's folder (only the headers listed as shared)"
        fi
        ;;
    esac
}

broken=0
report() {
    echo "$1"
    broken=$((broken + 1))
}

while IFS= read -r file; do
    lineno=0
    while IFS= read -r line; do
        lineno=$((lineno + 1))
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"\<]([^\"\>]+)[\"\>] ]] || continue
        inc=${BASH_REMATCH[1]}
        # A name without a folder is the including file's neighbour, when there is one.
        if [[ $inc != */* ]] && [ -e "$(dirname "$file")/$inc" ]; then
            inc=$(dirname "$file")/$inc
        fi
        top=${inc%%/*}
        # Only our own folders count: Qt's, X11's and the standard library's headers do not.
        if [[ $inc != */* ]] || [ ! -d "$top" ]; then
            continue
        fi
        rule=$(broken_rule "$file" "$inc" "$top")
        [ -z "$rule" ] || report "editor/$file:$lineno: includes \"$inc\": $rule"
    done <"$file"
done < <(find . -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | LC_ALL=C sort)

# A shared header stays plain: it includes none of our headers (the document record only the
# files layer's codec its text is read and written with).
for inc in "${!shared[@]}"; do
    [ -e "$inc" ] || continue
    while IFS= read -r hit; do
        [ "$inc" = documents/Child.h ] && [[ $hit == *'"services/files/'* ]] && continue
        report "editor/$inc: is shared by the features (${shared[$inc]}) and so includes none of our headers, but has $hit"
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$inc")
done

if [ "$broken" -gt 0 ]; then
    echo "FAIL: $broken include(s) break the layers (the rules are in tests/scripts/layers_test.sh)"
    exit 1
fi
echo "the layers hold: every include under editor/ goes where its folder may reach"
