#!/usr/bin/env bash
# Makes the Debian package of a build, unpacks it into a temporary root as dpkg would install
# it, checks that everything a desktop and a terminal user reaches is there, runs the installed
# CLI on an installed example and, with the workbench, checks that the workbench finds the
# installed manual from where it is installed (FIND_MANUAL runs the workbench's lookup).
#
# usage: PackageTest.sh BUILD_DIR cli
#        PackageTest.sh BUILD_DIR workbench FIND_MANUAL
set -euo pipefail
build=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  fail "cpack failed"
fi
deb=$(find "$tmp/pkg" -maxdepth 1 -name 'bytrelle_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no bytrelle_*.deb made"
dpkg-deb --field "$deb" Package Depends Section
dpkg -x "$deb" "$tmp/root"
usr=$tmp/root/usr

files=(bin/bytrelle-cli share/man/man1/bytrelle-cli.1.gz share/bytrelle/help/index.html
       share/bytrelle/examples/bmp.ds share/bytrelle/examples/sample.bmp)
if [ "${2:-cli}" = workbench ]; then
  files+=(bin/bytrelle share/applications/example.corvane.Bytrelle.desktop
          share/icons/hicolor/scalable/apps/bytrelle.svg share/mime/packages/bytrelle.xml
          share/metainfo/example.corvane.Bytrelle.metainfo.xml)
fi
for f in "${files[@]}"; do [ -f "$usr/$f" ] || fail "missing /usr/$f"; done

if [ -f "$usr/share/metainfo/example.corvane.Bytrelle.metainfo.xml" ]; then
  grep -q '^MimeType=text/x-datascript;' "$usr/share/applications/example.corvane.Bytrelle.desktop" ||
    fail "the desktop entry does not open DataScript files"
  grep -q 'glob pattern="\*.ds"' "$usr/share/mime/packages/bytrelle.xml" || fail "no *.ds MIME glob"
  command -v appstreamcli >/dev/null || fail "appstreamcli is missing (scripts/bootstrap installs appstream)"
  appstreamcli validate --no-net "$usr/share/metainfo/example.corvane.Bytrelle.metainfo.xml" ||
    fail "AppStream metadata rejected"
fi
if [ "${2:-cli}" = workbench ]; then
  manual=$("${3:?FIND_MANUAL is missing}" "$usr/bin") || fail "the installed workbench finds no manual"
  [ "$manual" -ef "$usr/share/bytrelle/help/index.html" ] ||
    fail "the installed workbench finds the manual at $manual, not the installed one"
fi
zcat "$usr/share/man/man1/bytrelle-cli.1.gz" | grep -q '^\.SH EXIT STATUS' || fail "man page without exit status"

examples=$usr/share/bytrelle/examples
out=$("$usr/bin/bytrelle-cli" apply "$examples/bmp.ds" "$examples/sample.bmp")
grep -q -- '-ushort \$magic:19778' <<<"$out" || fail "the installed CLI did not decode sample.bmp: $out"
echo "package: $(basename "$deb") installs and runs"
