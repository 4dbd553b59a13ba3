#!/bin/sh
# Builds NAME.cpp of this folder against the libraries of the build folder and runs it with
# the remaining arguments; its exit status is the program's.
#   bench/ui/build_and_run.sh NAME BUILD_DIR [ARG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
name=$1
build=$2
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
libs=""
for lib in ui session passes result symbols script hex; do
  libs="$libs $build/src/libbytrelle_$lib.a"
done
g++ -std=c++20 -O2 -fPIC -I"$root/src" -I"$build/src" $(pkg-config --cflags Qt6Widgets Qt6PrintSupport) \
    "$here/$name.cpp" -o "$out/$name" $libs $(pkg-config --libs Qt6Widgets Qt6PrintSupport)
"$out/$name" "$@"
