#!/bin/sh
# Builds find_responsiveness.cpp against the libraries of the build folder and runs it; exits
# 2 when the window went 100 ms or longer without answering.
#   bench/ui/run_find_responsiveness.sh [BUILD_DIR] [SIZE_GIB]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/build_and_run.sh" find_responsiveness "${1:-$here/../../build}" ${2:+"$2"}
