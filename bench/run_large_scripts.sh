#!/usr/bin/env bash
# Times whole `bytrelle-cli` commands on very large generated scripts of SIZE characters: ";"
# (as many empty statements, a script that is accepted), "(" (as many tokens, rejected for
# nesting too deep after the whole script was read) and a mix of data items, assignments and
# ifs repeated (about one token per two characters, blanks included). Prints the median wall
# and CPU seconds, the peak resident memory and that memory per character.
#   bench/run_large_scripts.sh [BUILD_DIR] [RUNS] [SIZE] [COMMANDS...]
# Defaults: build, 3 runs, 10000000 characters, the command check. Other engineers share the
# machine: run it under the build lock (flock /tmp/bytrelle-build.lock bench/...).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-3}
size=${3:-10000000}
shift $(( $# < 3 ? $# : 3 ))
commands=("$@")
[ ${#commands[@]} -gt 0 ] || commands=(check)
work=${BYTRELLE_BENCH_WORK:-/tmp/bytrelle-large-scripts}
mkdir -p "$work"

scripts=(semicolons parens statements)
declare -A units=([semicolons]=';' [parens]='(' [statements]='uchar $a; x = 1 + 2 * y; if (x) { z = 3; } ')
for name in "${scripts[@]}"; do
  file=$work/$name-$size.ds
  [ -s "$file" ] || python3 -c "import sys; u = sys.argv[1]; sys.stdout.write(u * (int(sys.argv[2]) // len(u)))" \
    "${units[$name]}" "$size" > "$file"
done

# Median wall seconds, median CPU seconds (user and system: what the command itself took, less
# swayed by other work on the machine) and peak KiB of one command over the runs (its output
# is dropped).
measure() {
  local walls=() cpus=() peak=0 wall cpu kib
  for _ in $(seq "$runs"); do
    /usr/bin/time -o "$work/time" -f "%e %U %S %M" "$@" >/dev/null 2>&1 || true # "(" is rejected
    read -r wall user system kib < <(tail -n 1 "$work/time")
    walls+=("$wall")
    cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')")
    [ "$kib" -gt "$peak" ] && peak=$kib
  done
  median() { printf '%s\n' "$@" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }
  printf '%s %s %s\n' "$(median "${walls[@]}")" "$(median "${cpus[@]}")" "$peak"
}

printf '%-8s %-12s %10s %10s %10s %12s\n' command script seconds cpu-s peak-MiB bytes/char
for command in "${commands[@]}"; do
  for name in "${scripts[@]}"; do
    read -r t c p < <(measure "$build/src/bytrelle-cli" "$command" "$work/$name-$size.ds")
    awk -v m="$command" -v n="$name" -v t="$t" -v c="$c" -v p="$p" -v s="$size" 'BEGIN {
      printf "%-8s %-12s %10.2f %10.2f %10.0f %12.0f\n", m, n, t, c, p / 1024, p * 1024 / s }'
  done
done
