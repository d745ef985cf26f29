#!/usr/bin/env bash
# The report benchmark on a generated SQLite database of a year of clock
# records for 1,000 employees (about 1.5 million records):
#   1. kvq report of the year as CSV into a file against the sqlite3 shell
#      running the same report as one GROUP BY query into a CSV file, in
#      interleaved pairs (PAIRS, default 5) with the ratios' min, median and
#      max, of the elapsed and of the CPU time;
#   2. the report window (offscreen) listing the year against kvq report's
#      CSV into a file, in interleaved pairs, and the window's longest stalls
#      while it lists, sorts and clears the year's rows;
#   3. the elapsed seconds and the peak memory of kvq report for the year as
#      CSV into a file, as the text table on standard output, and for March
#      alone: the memory should not grow with the range.
# Builds optimised into build-bench/ (BUILD_DIR picks a build folder that exists).
#   bench/run-report-bench.sh [EMPLOYEES]
set -euo pipefail
cd "$(dirname "$0")/.."
employees=${1:-1000}
pairs=${PAIRS:-5}
build=${BUILD_DIR:-build-bench}

source bench/common.sh
build_targets kvq make_report_database report_window_probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/report.db"
report_database "$db" "$employees"


kvq_report() { measure "$build/bin/kvq" report --db "Provider=SQLite;Data Source=$db" "$@"; }

# kvq report's rows as one query: the employee's number, name and department,
# the day, its first and last check, their number and every check with its
# type, by employee number and day.
shell_query="SELECT c.Userid AS 工号, u.Name AS 姓名, u.Deptid AS 部门, substr(c.CheckTime, 1, 10) AS 日期,
       MIN(substr(c.CheckTime, 12)) AS 首次打卡, MAX(substr(c.CheckTime, 12)) AS 末次打卡, COUNT(*) AS 打卡次数,
       group_concat(substr(c.CheckTime, 12) || ' ' || c.CheckType, '; ') AS 打卡记录
  FROM Checkinout c LEFT JOIN Userinfo u ON u.Userid = c.Userid
  WHERE c.CheckTime >= '2024-01-01 00:00:00' AND c.CheckTime < '2025-01-01 00:00:00'
  GROUP BY c.Userid, substr(c.CheckTime, 1, 10)
  ORDER BY CAST(c.Userid AS INTEGER), c.Userid, substr(c.CheckTime, 1, 10);"

echo "== 1. kvq report against the sqlite3 shell's GROUP BY, the year as CSV, $pairs pairs"
: >"$work/r-elapsed" >"$work/r-cpu"
for ((i = 0; i < pairs; ++i)); do
  read -r kvq _ kvq_cpu < <(kvq_report --from 2024-01-01 --to 2024-12-31 --format csv --output "$work/kvq.csv")
  read -r shell _ shell_cpu < <(measure sqlite3 "$db" ".headers on" ".mode csv" ".output $work/shell.csv" "$shell_query")
  ratio "$kvq" "$shell" >>"$work/r-elapsed"
  ratio "$kvq_cpu" "$shell_cpu" >>"$work/r-cpu"
  printf '  pair %d: kvq report %6.2f s (cpu %5.2f s), sqlite3 %6.2f s (cpu %5.2f s)\n' $((i + 1)) "$kvq" "$kvq_cpu" "$shell" "$shell_cpu"
done
expect_lines "$work/kvq.csv" $((employees * 366))
expect_lines "$work/shell.csv" $((employees * 366))
printf 'kvq report / sqlite3 GROUP BY         %s  (aim: 0.6 or less)\n' "$(spread <"$work/r-elapsed")"
printf '  the same in cpu time                %s\n' "$(spread <"$work/r-cpu")"

echo "== 2. the report window against kvq report, the year, $pairs pairs"
# The window step by step (query, two sorts, a new query that clears the
# year): seconds, rows, longest stall in ms; its query against kvq report's
# CSV into a file.
: >"$work/w-elapsed" >"$work/w-cpu" >"$work/w-steps"
for ((i = 0; i < pairs; ++i)); do
  read -r kvq _ kvq_cpu < <(kvq_report --from 2024-01-01 --to 2024-12-31 --format csv --output "$work/kvq.csv")
  sync
  "$build/bench/report_window_probe" "Provider=SQLite;Data Source=$db" 2024-01-01 2024-12-31 >"$work/window" 2>/dev/null
  read -r _ window_s window_rows window_stall window_cpu < <(grep '^query ' "$work/window")
  [[ $window_rows == $((employees * 366)) ]] || { echo "report window: $window_rows rows" >&2; exit 1; }
  ratio "$window_s" "$kvq" >>"$work/w-elapsed"
  ratio "$window_cpu" "$kvq_cpu" >>"$work/w-cpu"
  cat "$work/window" >>"$work/w-steps"
  printf '  pair %d: kvq report %6.2f s, report window %6.2f s, longest stall %d ms\n' $((i + 1)) "$kvq" "$window_s" "$window_stall"
done
printf 'report window / kvq report (a year)   %s  (aim: 1.5 or less)\n' "$(spread <"$work/w-elapsed")"
printf '  the same in cpu time                %s\n' "$(spread <"$work/w-cpu")"
for what in query sort-date sort-checks requery; do
  printf '  %-12s longest stall  %s ms  (aim: 50 or less)   seconds  %s\n' "$what" \
    "$(awk -v w="$what" '$1 == w { print $4 }' "$work/w-steps" | spread)" "$(awk -v w="$what" '$1 == w { print $2 }' "$work/w-steps" | spread)"
done

echo "== 3. kvq report's time and peak memory"
read -r year_s year_kib _ < <(kvq_report --from 2024-01-01 --to 2024-12-31 --format csv --output "$work/year.csv")
expect_lines "$work/year.csv" $((employees * 366))
read -r text_s text_kib _ < <(kvq_report --from 2024-01-01 --to 2024-12-31 --format text)
read -r month_s month_kib _ < <(kvq_report --from 2024-03-01 --to 2024-03-31 --format csv --output "$work/month.csv")
expect_lines "$work/month.csv" $((employees * 31))
printf 'year, csv to a file      %6.2f s   peak %7d KiB   %d rows\n' "$year_s" "$year_kib" $((employees * 366))
printf 'year, text on stdout    %6.2f s   peak %7d KiB\n' "$text_s" "$text_kib"
printf 'March, csv to a file     %6.2f s   peak %7d KiB   %d rows\n' "$month_s" "$month_kib" $((employees * 31))
