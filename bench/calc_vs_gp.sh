#!/usr/bin/env bash
# End-to-end benchmark of the calculator: a command file of mixed statements
# (arithmetic and every built-in, made by calc_statements.py with a fixed
# seed) run by xpcalc as a whole with its output to /dev/null, and the same
# computations run by PARI/GP (`gp -q` at 101 digits, printing 70). Prints
# each program's CPU time (the best of RUNS runs; CPU time, so that other
# work on the machine does not count) and its statements per second.
#
# Usage: bench/calc_vs_gp.sh [XPCALC] (default build/release/calc/xpcalc);
# COUNT statements (default 3000), RUNS runs (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."

xpcalc=${1:-build/release/calc/xpcalc}
count=${COUNT:-3000}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 bench/calc_statements.py "$work" "$count"

# best_cpu_seconds COMMAND INPUT: the least user + system time of the runs.
best_cpu_seconds() {
  local best="" t
  for ((run = 0; run < runs; ++run)); do
    /usr/bin/time -o "$work/time" -f '%U %S' "$1" "${@:3}" < "$2" > /dev/null 2>&1 || true
    t=$(awk '{ print $1 + $2 }' "$work/time")
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$t
    fi
  done
  echo "$best"
}

report() {  # NAME STATEMENTS SECONDS
  awk -v name="$1" -v n="$2" -v s="$3" \
    'BEGIN { printf "%-8s %6d statements %8.3f s CPU %10.0f statements/s\n", name, n, s, (s > 0 ? n / s : 0) }'
}

xp_statements=$(grep -c . "$work/statements.xpc")
xp_seconds=$(best_cpu_seconds "$xpcalc" "$work/statements.xpc")
report xpcalc "$xp_statements" "$xp_seconds"
if command -v gp >/dev/null; then
  gp_statements=$(($(grep -c . "$work/statements.gp") - 3))  # less the three settings
  gp_seconds=$(best_cpu_seconds gp "$work/statements.gp" -q)
  report gp "$gp_statements" "$gp_seconds"
else
  echo "gp: not installed (Debian's pari-gp)"
fi
