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

# A run fails unless it ends with status 0 and prints no error; a command that parses "("
# must reject it for nesting too deep instead, after reading the whole script (check ends with
# status 1 then, tree with 0). A failed run fails the benchmark: its time would mean nothing.
expected_error() { # COMMAND SCRIPT
  if [ "$2" = parens ] && [ "$1" != tokens ]; then echo "nesting too deep"; fi
}
ran_as_expected() { # STATUS ERROR_FILE EXPECTED_ERROR
  if [ -n "$3" ]; then
    [ "$1" -le 1 ] && grep -q "error: $3\$" "$2"
  else
    [ "$1" -eq 0 ] && [ ! -s "$2" ]
  fi
}

# measure COMMAND SCRIPT: sets `result` to the median wall seconds, the median CPU seconds (user
# and system: what the command itself took, less swayed by other work on the machine) and the
# peak KiB of the command over the runs (its output is dropped).
measure() {
  local walls=() cpus=() peak=0 wall user system kib status expected
  expected=$(expected_error "$1" "$2")
  for _ in $(seq "$runs"); do
    status=0
    /usr/bin/time -o "$work/time" -f "%e %U %S %M" "$build/src/bytrelle-cli" "$1" "$work/$2-$size.ds" \
      >/dev/null 2>"$work/stderr" || status=$?
    if ! ran_as_expected "$status" "$work/stderr" "$expected"; then
      echo "run_large_scripts: bytrelle-cli $1 $2-$size.ds ended with status $status:" >&2
      head -c 2000 "$work/stderr" >&2
      exit 1
    fi
    read -r wall user system kib < <(tail -n 1 "$work/time")
    walls+=("$wall")
    cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')")
    [ "$kib" -gt "$peak" ] && peak=$kib
  done
  median() { printf '%s\n' "$@" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }
  result="$(median "${walls[@]}") $(median "${cpus[@]}") $peak"
}

printf '%-8s %-12s %10s %10s %10s %12s\n' command script seconds cpu-s peak-MiB bytes/char
for command in "${commands[@]}"; do
  for name in "${scripts[@]}"; do
    measure "$command" "$name"
    read -r t c p <<<"$result"
    awk -v m="$command" -v n="$name" -v t="$t" -v c="$c" -v p="$p" -v s="$size" 'BEGIN {
      printf "%-8s %-12s %10.2f %10.2f %10.0f %12.0f\n", m, n, t, c, p / 1024, p * 1024 / s }'
  done
done
