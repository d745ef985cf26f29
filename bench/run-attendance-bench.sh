#!/usr/bin/env bash
# The attendance window's benchmark on the report benchmark's database (a
# year of clock records for 1,000 employees, about 1.5 million records) with
# the rules of bench/sheet-rules.json: the window opens March offscreen and
# then goes on to April (PgDown), RUNS times (default 5); for each month the
# seconds until every employee's row is in the grid (aim: 1 s or less) and the
# window's longest stall (aim: 50 ms or less), with their min, median and max;
# the window's first frame (its first paint) is told apart.
# Builds optimised into build-bench/ (BUILD_DIR picks a build folder that exists).
#   bench/run-attendance-bench.sh [EMPLOYEES]
set -euo pipefail
cd "$(dirname "$0")/.."
employees=${1:-1000}
runs=${RUNS:-5}
build=${BUILD_DIR:-build-bench}

source bench/common.sh
build_targets kvq make_report_database attendance_window_probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/attendance.db"
report_database "$db" "$employees"
connection="Provider=SQLite;Data Source=$db"
"$build/bin/kvq" rules import bench/sheet-rules.json --db "$connection" >/dev/null

echo "== the window opens March, then April (PgDown), $runs runs"
: >"$work/open-s" >"$work/open-stall" >"$work/first-frame" >"$work/next-s" >"$work/next-stall"
for ((i = 0; i < runs; ++i)); do
  mapfile -t months < <("$build/bench/attendance_window_probe" "$connection" 2024-03)
  read -r open_s open_rows open_stall first_frame <<<"${months[0]}"
  read -r next_s next_rows next_stall _ <<<"${months[1]}"
  ((open_rows == employees && next_rows == employees)) || { echo "rows $open_rows and $next_rows, expected $employees" >&2; exit 1; }
  echo "$open_s" >>"$work/open-s"
  echo "$open_stall" >>"$work/open-stall"
  echo "$first_frame" >>"$work/first-frame"
  echo "$next_s" >>"$work/next-s"
  echo "$next_stall" >>"$work/next-stall"
  printf '  run %d: March %5.2f s (first frame %3d ms, longest stall %3d ms), April %5.2f s (longest stall %3d ms)\n' \
    $((i + 1)) "$open_s" "$first_frame" "$open_stall" "$next_s" "$next_stall"
done
printf 'March opened, seconds         %s  (aim: 1 or less)\n' "$(spread <"$work/open-s")"
printf '  first frame, ms             %s\n' "$(spread <"$work/first-frame")"
printf '  longest stall after it, ms  %s  (aim: 50 or less)\n' "$(spread <"$work/open-stall")"
printf 'April after PgDown, seconds   %s\n' "$(spread <"$work/next-s")"
printf '  longest stall, ms           %s\n' "$(spread <"$work/next-stall")"
