#!/bin/sh
# Builds hexview_paint.cpp against the libraries of the build folder and runs it.
#   bench/ui/run_hexview_paint.sh [BUILD_DIR] [SIZE_GIB] [PNG]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -fPIC -I"$root/src" -I"$build/src" $(pkg-config --cflags Qt6Widgets Qt6PrintSupport) \
    "$here/hexview_paint.cpp" -o "$out/hexview_paint" \
    "$build/src/libbytrelle_ui.a" "$build/src/libbytrelle_session.a" "$build/src/libbytrelle_passes.a" \
    "$build/src/libbytrelle_result.a" "$build/src/libbytrelle_symbols.a" "$build/src/libbytrelle_script.a" "$build/src/libbytrelle_hex.a" $(pkg-config --libs Qt6Widgets Qt6PrintSupport)
"$out/hexview_paint" "${2:-4}" ${3:+"$3"}
