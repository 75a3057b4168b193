#!/usr/bin/env bash
# The layers check itself, on a small tree: it names each include that breaks a layer, with
# its file and line, lets every allowed one pass, and fails only when something is broken.
set -euo pipefail
check=$(cd "$(dirname "$0")" && pwd)/layers_test.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
put() { # file, its lines
    mkdir -p "$tree/$(dirname "$1")"
    printf '%s\n' "${@:2}" >"$tree/$1"
}

# Allowed: each layer's own reach, a neighbour by bare name, Qt's and the standard headers.
put engine/A.h '#include <QString>' '#include "engine/B.h"'
put engine/B.h '#include <vector>'
put highlight/H.h '#include "highlight/S.h"'
put highlight/S.h
put services/files/F.h '#include "services/dialogs/D.h"' '#include "G.h"'
put services/files/G.h
put services/dialogs/D.h
put textcontrol/T.h '#include "engine/A.h"' '#include "highlight/H.h"' '#include "services/files/F.h"'
put longrun/L.h '#include "textcontrol/T.h"' '#include "services/files/F.h"'
put shell/Host.h
put shell/MenuNames.h '#include <QLatin1StringView>'
put shell/Main.h '#include "tags/Tags.h"' '#include "search/Find.h"'
put shell/main.cpp '#include "shell/Main.h"'
put documents/Child.h '#include "services/files/F.h"'
put tags/TagTemplate.h '#include <QString>'
put tags/Tags.h '#include "shell/Host.h"' '#include "shell/MenuNames.h"' '#include "documents/Child.h"' \
    '#include "tags/TagTemplate.h"'
put sitetools/Site.cpp '#include "longrun/L.h"' '#include "tags/TagTemplate.h"' '#include "Site.h"'
put sitetools/Site.h
put search/Find.h
put README.md '#include "shell/Main.h"'

out=$(bash "$check" "$tree") || fail "a tree that keeps the layers was refused: $out"
[[ $out == "the layers hold"* ]] || fail "unexpected report on a good tree: $out"

# One break of each rule, each on a line of its own after a line that is allowed.
put engine/A.h '#include <QString>' '#include "textcontrol/T.h"'
put highlight/H.h '#include "highlight/S.h"' '#include "services/files/F.h"'
put services/files/F.h '#include "G.h"' '#include "textcontrol/T.h"'
put textcontrol/T.h '#include "engine/A.h"' '#include "longrun/L.h"'
put longrun/L.h '#include "services/files/F.h"' '#include "documents/Child.h"'
put tags/Tags.h '#include "shell/Host.h"' '#include "shell/MainMenus.h"' '#include "shell/Main.h"'
put sitetools/Site.cpp '#include "documents/Child.h"' '#include "search/Find.h"'
put main.cpp '#include <QApplication>' '#include "shell/Main.h"'
put tags/TagTemplate.h '#include "documents/Child.h"'
put widgets/W.h '#include "engine/A.h"'
expected="editor/engine/A.h:2: includes \"textcontrol/T.h\"
editor/highlight/H.h:2: includes \"services/files/F.h\"
editor/longrun/L.h:2: includes \"documents/Child.h\"
editor/main.cpp:2: includes \"shell/Main.h\"
editor/services/files/F.h:2: includes \"textcontrol/T.h\"
editor/sitetools/Site.cpp:2: includes \"search/Find.h\"
editor/tags/Tags.h:2: includes \"shell/MainMenus.h\"
editor/tags/Tags.h:3: includes \"shell/Main.h\"
editor/textcontrol/T.h:2: includes \"longrun/L.h\"
editor/widgets/W.h:1: includes \"engine/A.h\"
editor/tags/TagTemplate.h: is shared by the features"
if out=$(bash "$check" "$tree"); then
    fail "a tree that breaks the layers passed: $out"
fi
got=$(sed -E 's/(: includes "[^"]*"|: is shared by the features).*/\1/' <<<"$out" | grep -v '^FAIL:')
[ "$got" = "$expected" ] || fail "the check named
$got
instead of
$expected"
grep -q '^FAIL: 11 include(s) break the layers' <<<"$out" || fail "no count at the end: $out"
echo "layers check checked"
