#!/usr/bin/env bash
# The attendance sheet benchmark on the report benchmark's database (a year of
# clock records for 1,000 employees, about 1.5 million records) with the
# rules of bench/sheet-rules.json (a day shift for every department, weekends
# off, a week of holidays, a make-up workday, two employees' leave):
#   1. kvq sheet of the year (the totals per employee as CSV) against kvq
#      report of the same year (CSV into a file), in interleaved pairs (PAIRS,
#      default 5) with the ratios' min, median and max, of the elapsed and of
#      the CPU time;
#   2. the elapsed seconds and the peak memory of kvq sheet for March and for
#      the year, and for the year's other forms: the daily rows as CSV, the
#      XLSX workbook, and the CSV written with --output, which also remembers
#      every day for --changed. The memory should not grow with the range;
#   3. the year's totals written with --output, every day remembered for
#      --changed (the remembered days emptied before each, as for a first
#      export), against the same on standard output, in interleaved pairs;
#      and the same export again (every day remembered already);
#   4. locking March and unlocking it again (kvq sheet --lock, --unlock), in
#      pairs of runs.
# Builds optimised into build-bench/ (BUILD_DIR picks a build folder that exists).
#   bench/run-sheet-bench.sh [EMPLOYEES]
set -euo pipefail
cd "$(dirname "$0")/.."
employees=${1:-1000}
pairs=${PAIRS:-5}
build=${BUILD_DIR:-build-bench}

source bench/common.sh
build_targets kvq make_report_database
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/sheet.db"
report_database "$db" "$employees"
connection="Provider=SQLite;Data Source=$db"
"$build/bin/kvq" rules import bench/sheet-rules.json --db "$connection" >/dev/null

year=(--from 2024-01-01 --to 2024-12-31)
# kvq sheet with its output on standard output (kept in $work/out): a file
# named by --output also has its days remembered for --changed.
kvq_sheet() { measure "$build/bin/kvq" sheet --db "$connection" "$@"; }

echo "== 1. kvq sheet of the year against kvq report of the year, $pairs pairs"
: >"$work/r-elapsed" >"$work/r-cpu"
for ((i = 0; i < pairs; ++i)); do
  read -r sheet _ sheet_cpu < <(kvq_sheet "${year[@]}" --format csv)
  expect_lines "$work/out" "$employees"
  read -r report _ report_cpu < <(measure "$build/bin/kvq" report --db "$connection" "${year[@]}" --format csv --output "$work/report.csv")
  ratio "$sheet" "$report" >>"$work/r-elapsed"
  ratio "$sheet_cpu" "$report_cpu" >>"$work/r-cpu"
  printf '  pair %d: kvq sheet %6.2f s (cpu %5.2f s), kvq report %6.2f s (cpu %5.2f s)\n' $((i + 1)) "$sheet" "$sheet_cpu" "$report" "$report_cpu"
done
printf 'kvq sheet / kvq report (a year)       %s  (aim: 1.2 or less)\n' "$(spread <"$work/r-elapsed")"
printf '  the same in cpu time                %s\n' "$(spread <"$work/r-cpu")"

echo "== 2. kvq sheet's time and peak memory"
read -r s kib _ < <(kvq_sheet --month 2024-03 --format csv)
printf 'March, totals as CSV              %6.2f s   peak %7d KiB\n' "$s" "$kib"
read -r s kib _ < <(kvq_sheet "${year[@]}" --format csv)
printf 'year, totals as CSV               %6.2f s   peak %7d KiB\n' "$s" "$kib"
read -r s kib _ < <(kvq_sheet "${year[@]}" --daily --format csv)
expect_lines "$work/out" $((employees * 366))
printf 'year, daily rows as CSV           %6.2f s   peak %7d KiB   %d rows\n' "$s" "$kib" $((employees * 366))
read -r s kib _ < <(kvq_sheet "${year[@]}" --format xlsx --output "$work/year.xlsx")
printf 'year, XLSX (12 grids and totals)  %6.2f s   peak %7d KiB   %d KiB file\n' "$s" "$kib" $(($(stat -c %s "$work/year.xlsx") / 1024))
read -r s kib _ < <(kvq_sheet "${year[@]}" --format csv --output "$work/year.csv")
printf 'year, totals with --output        %6.2f s   peak %7d KiB   (every day remembered for --changed)\n' "$s" "$kib"

echo "== 3. the year with --output against the same on standard output, $pairs pairs"
: >"$work/o-elapsed" >"$work/o-cpu" >"$work/a-elapsed"
for ((i = 0; i < pairs; ++i)); do
  read -r plain _ plain_cpu < <(kvq_sheet "${year[@]}" --format csv)
  sqlite3 "$db" 'DELETE FROM SheetExportedDay'
  read -r output kib output_cpu < <(kvq_sheet "${year[@]}" --format csv --output "$work/year.csv")
  expect_lines "$work/year.csv" "$employees"
  [[ $(sqlite3 "$db" 'SELECT COUNT(*) FROM SheetExportedDay') == $((employees * 366)) ]] || { echo "not every day remembered" >&2; exit 1; }
  read -r again _ < <(kvq_sheet "${year[@]}" --format csv --output "$work/year.csv")
  ratio "$output" "$plain" >>"$work/o-elapsed"
  ratio "$output_cpu" "$plain_cpu" >>"$work/o-cpu"
  ratio "$again" "$plain" >>"$work/a-elapsed"
  printf '  pair %d: --output %6.2f s (cpu %5.2f s, peak %6d KiB), again %6.2f s, standard output %6.2f s (cpu %5.2f s)\n' \
    $((i + 1)) "$output" "$output_cpu" "$kib" "$again" "$plain" "$plain_cpu"
done
printf 'with --output / standard output      %s  (aim: 2 or less)\n' "$(spread <"$work/o-elapsed")"
printf '  the same in cpu time               %s\n' "$(spread <"$work/o-cpu")"
printf '  again (days remembered already)    %s\n' "$(spread <"$work/a-elapsed")"

echo "== 4. locking March and unlocking it, $pairs runs"
: >"$work/lock" >"$work/unlock"
for ((i = 0; i < pairs; ++i)); do
  read -r s _ < <(kvq_sheet --month 2024-03 --lock --reason bench)
  echo "$s" >>"$work/lock"
  read -r s _ < <(kvq_sheet --month 2024-03 --unlock --reason bench)
  echo "$s" >>"$work/unlock"
done
printf 'lock March (1,000 employees)          %s s\n' "$(spread <"$work/lock")"
printf 'unlock March                          %s s\n' "$(spread <"$work/unlock")"
