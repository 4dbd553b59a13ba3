#!/usr/bin/env bash
# Times `bytrelle-cli apply --quiet` on the shared decoding workloads beside the hand-written
# C++ decoders and the Kaitai Struct (JavaScript) decoders, in one run, and prints the ratios.
#   bench/run_decoders.sh [BUILD_DIR] [RUNS]
# Needs python3, g++, node and npm (the Kaitai packages come from the npm registry).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
shared=${BYTRELLE_SHARED:-../shared/bench}
work=${BYTRELLE_BENCH_WORK:-/tmp/bytrelle-decoders}
data=$work/data
mkdir -p "$work" "$data"

python3 "$shared/gen.py" --out "$data" >/dev/null
for w in w1 w2 w3; do
  [ -x "$work/$w" ] || g++ -O2 -std=c++17 "$shared/baseline/$w.cpp" -o "$work/$w"
done
if [ ! -d "$work/kaitai/build" ]; then
  rm -rf "$work/kaitai" && cp -r "$shared/kaitai" "$work/kaitai" && chmod -R u+w "$work/kaitai"
  (cd "$work/kaitai" && npm ci --silent >/dev/null && node compile.js javascript build/javascript >/dev/null)
fi

# measure COMMAND...: sets `result` to the median wall seconds and the peak KiB of the command
# over the runs. A run that fails (a status other than 0) fails the benchmark: its time would
# mean nothing.
measure() {
  local times=() peak=0 status wall kib
  for _ in $(seq "$runs"); do
    status=0
    /usr/bin/time -o "$work/time" -f "%e %M" "$@" >/dev/null 2>"$work/stderr" || status=$?
    if [ "$status" -ne 0 ]; then
      echo "run_decoders: $* ended with status $status:" >&2
      head -c 2000 "$work/stderr" >&2
      exit 1
    fi
    read -r wall kib < <(tail -n 1 "$work/time")
    times+=("$wall")
    [ "$kib" -gt "$peak" ] && peak=$kib
  done
  result="$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p") $peak"
}

printf '%-10s %10s %10s %10s %8s %8s %12s\n' file c++ kaitai bytrelle vs-c++ vs-ks peak-MiB
for file in w1_1m w2_1m w3_100k; do
  w=${file%%_*}
  measure "$work/$w" "$data/$file.bin"
  read -r tc _ <<<"$result"
  measure node "$work/kaitai/run.js" "$w" "$data/$file.bin"
  read -r tk _ <<<"$result"
  measure "$build/src/bytrelle-cli" apply "bench/workloads/$w.ds" "$data/$file.bin" --quiet
  read -r tb pb <<<"$result"
  awk -v f="$file" -v c="$tc" -v k="$tk" -v b="$tb" -v p="$pb" 'BEGIN {
    printf "%-10s %10.2f %10.2f %10.2f %8.1f %8.2f %12.0f\n", f, c, k, b, b / (c > 0 ? c : 0.01), b / k, p / 1024 }'
done
