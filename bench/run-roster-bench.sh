#!/usr/bin/env bash
# The roster view's benchmark (排班 of 考勤统计) on the report benchmark's
# database (a year of clock records for 1,000 employees) with the rules of
# bench/roster-rules.json: every department on the four-crew rotation
# 四班三倒, the crews' anchors two days apart. roster_view_probe opens the
# window offscreen on March with the roster view at once, RUNS times
# (default 5): the seconds until the view holds every employee's row and the
# longest stall meanwhile; then the view opened again on the month computed
# (aim: 1 s or less), the longest stall after (aim: 50 ms or less) and the
# slowest page painted while it scrolls to the last row; then every day of
# every employee filled from the rotation (31,000 entries in one batch): the
# milliseconds until they are stored, the month computed again and the
# longest stall from the gesture on; min, median, max.
# Builds optimised into build-bench/ (BUILD_DIR picks a build folder that exists).
#   bench/run-roster-bench.sh [EMPLOYEES]
set -euo pipefail
cd "$(dirname "$0")/.."
employees=${1:-1000}
runs=${RUNS:-5}
build=${BUILD_DIR:-build-bench}

source bench/common.sh
build_targets kvq make_report_database roster_view_probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/attendance.db"
report_database "$db" "$employees"
connection="Provider=SQLite;Data Source=$db"
"$build/bin/kvq" rules import bench/roster-rules.json --db "$connection" >/dev/null

echo "== 排班 opened with the window on March, then again on the month computed, $runs runs"
: >"$work/fill-s" >"$work/fill-stall" >"$work/open-ms" >"$work/open-stall" >"$work/page-ms" >"$work/batch-ms" >"$work/again-s" >"$work/again-stall"
for ((i = 0; i < runs; ++i)); do
  mapfile -t lines < <("$build/bench/roster_view_probe" "$connection" 2024-03 2>"$work/probe-err")
  read -r fill_s rows fill_stall <<<"${lines[0]}"
  read -r open_ms open_stall page_ms pages <<<"${lines[1]}"
  read -r batch_ms again_s again_stall again_rows <<<"${lines[2]}"
  ((rows == employees && again_rows == employees)) || { echo "rows $rows and $again_rows, expected $employees" >&2; exit 1; }
  echo "$fill_s" >>"$work/fill-s"
  echo "$fill_stall" >>"$work/fill-stall"
  echo "$open_ms" >>"$work/open-ms"
  echo "$open_stall" >>"$work/open-stall"
  echo "$page_ms" >>"$work/page-ms"
  echo "$batch_ms" >>"$work/batch-ms"
  echo "$again_s" >>"$work/again-s"
  echo "$again_stall" >>"$work/again-stall"
  printf '  run %d: filled %5.2f s (longest stall %3d ms); opened again %4d ms (stall after %3d ms), slowest of %d pages %3d ms\n' \
    $((i + 1)) "$fill_s" "$fill_stall" "$open_ms" "$open_stall" "$pages" "$page_ms"
  printf '         every day filled from the rotation: stored in %4d ms, the month again %5.2f s (longest stall %3d ms)\n' \
    "$batch_ms" "$again_s" "$again_stall"
done
printf 'opened with the window, every row, s  %s\n' "$(spread <"$work/fill-s")"
printf '  longest stall, ms                   %s  (aim: 50 or less)\n' "$(spread <"$work/fill-stall")"
printf 'opened on the month computed, ms      %s  (aim: 1000 or less)\n' "$(spread <"$work/open-ms")"
printf '  longest stall after, ms             %s  (aim: 50 or less)\n' "$(spread <"$work/open-stall")"
printf '  slowest page scrolled to, ms        %s\n' "$(spread <"$work/page-ms")"
printf 'every day filled, stored in ms        %s\n' "$(spread <"$work/batch-ms")"
printf '  the month computed again, s         %s\n' "$(spread <"$work/again-s")"
printf '  longest stall meanwhile, ms         %s  (aim: 50 or less)\n' "$(spread <"$work/again-stall")"
