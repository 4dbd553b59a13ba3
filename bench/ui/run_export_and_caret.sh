#!/bin/sh
# Decodes the 6-million-node w1 workload (1 M fixed records) in a data editor, exports the tree
# as JSON and CSV and moves the caret with and without the data inspector; see
# export_and_caret.cpp for what it prints.
#   bench/ui/run_export_and_caret.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
shared=${BYTRELLE_SHARED:-$root/../shared/bench}
data=${BYTRELLE_BENCH_WORK:-/tmp/bytrelle-decoders}/data
mkdir -p "$data"
[ -f "$data/w1_1m.bin" ] || python3 "$shared/gen.py" --out "$data" >/dev/null
exec "$here/build_and_run.sh" export_and_caret "${1:-$root/build}" \
     "$root/bench/workloads/w1.ds" "$data/w1_1m.bin"
