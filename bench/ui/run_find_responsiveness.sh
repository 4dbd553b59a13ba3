#!/bin/sh
# Builds find_responsiveness.cpp against the libraries of the build folder and runs it; exits
# 2 when the window went 100 ms or longer without answering.
#   bench/ui/run_find_responsiveness.sh [BUILD_DIR] [SIZE_GIB]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -fPIC -I"$root/src" -I"$build/src" $(pkg-config --cflags Qt6Widgets Qt6PrintSupport) \
    "$here/find_responsiveness.cpp" -o "$out/find_responsiveness" \
    "$build/src/libbytrelle_ui.a" "$build/src/libbytrelle_session.a" "$build/src/libbytrelle_passes.a" \
    "$build/src/libbytrelle_result.a" "$build/src/libbytrelle_symbols.a" "$build/src/libbytrelle_script.a" "$build/src/libbytrelle_hex.a" $(pkg-config --libs Qt6Widgets Qt6PrintSupport)
"$out/find_responsiveness" ${2:+"$2"}
