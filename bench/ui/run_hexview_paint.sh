#!/bin/sh
# Builds hexview_paint.cpp against the libraries of the build folder and runs it.
#   bench/ui/run_hexview_paint.sh [BUILD_DIR] [SIZE_GIB] [PNG]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/build_and_run.sh" hexview_paint "${1:-$here/../../build}" "${2:-4}" ${3:+"$3"}
