#!/bin/sh
# Builds tree_view.cpp against the libraries of the build folder and runs it.
#   bench/ui/run_tree_view.sh [BUILD_DIR] [MILLIONS_OF_NODES]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -fPIC -I"$root/src" -I"$build/src" $(pkg-config --cflags Qt6Widgets Qt6PrintSupport) \
    "$here/tree_view.cpp" -o "$out/tree_view" \
    "$build/src/libbytrelle_ui.a" "$build/src/libbytrelle_session.a" "$build/src/libbytrelle_passes.a" \
    "$build/src/libbytrelle_result.a" "$build/src/libbytrelle_symbols.a" "$build/src/libbytrelle_script.a" "$build/src/libbytrelle_hex.a" $(pkg-config --libs Qt6Widgets Qt6PrintSupport)
"$out/tree_view" ${2:+"$2"}
