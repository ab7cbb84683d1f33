#!/bin/sh
# How many times faster than real time `td sim` plays every level of the content with the greedy bot and
# every lab upgrade at speed 1: the battle's simulated seconds over its wall seconds (the battle alone, as the
# result's wallSeconds counts it), and the whole process's wall time next to it.
# Usage: bench/sim_speed.sh [path/to/td] (default build/release/td), from the source tree's root.
set -eu
td=${1:-build/release/td}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '%-10s %10s %10s %10s %10s\n' level simulated battle speed process
for file in content/levels/level_*.json; do
    level=$(basename "$file" .json)
    start=$(date +%s.%N)
    result=$("$td" --data-dir "$data" sim --level "$level" --bot greedy --lab all --seed 1 --speed 1)
    end=$(date +%s.%N)
    echo "$result" | python3 -c '
import json, sys
r = json.loads(sys.stdin.read())
level, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
print("%-10s %9.1fs %9.3fs %9.0fx %9.3fs" % (level, r["simulatedSeconds"], r["wallSeconds"],
      r["simulatedSeconds"] / r["wallSeconds"], end - start))' "$level" "$start" "$end"
done
