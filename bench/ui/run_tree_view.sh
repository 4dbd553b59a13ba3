#!/bin/sh
# Builds tree_view.cpp against the libraries of the build folder and runs it.
#   bench/ui/run_tree_view.sh [BUILD_DIR] [MILLIONS_OF_NODES]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/build_and_run.sh" tree_view "${1:-$here/../../build}" ${2:+"$2"}
