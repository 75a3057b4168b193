#!/usr/bin/env bash
# Installs the build (BUILD_DIR, default build) into a scratch folder and checks what a desktop
# reads from it (the desktop entry, the AppStream metadata), then makes the Debian package and
# checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build-dir.sh
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
desktop-file-validate "$root/usr/share/applications/tagsmith.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$root"
rm -f "$BUILD_DIR"/tagsmith_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
lintian --fail-on error "$BUILD_DIR"/tagsmith_*.deb
# The licence reaches the package's copyright and the metadata a software centre shows.
dpkg-deb --fsys-tarfile "$BUILD_DIR"/tagsmith_*.deb | tar -xO ./usr/share/doc/tagsmith/copyright |
    grep -qx 'License: GPL-3+'
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root"/usr/share/metainfo/*.metainfo.xml
echo "install, desktop entry, metadata and package checked"
