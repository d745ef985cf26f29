#!/usr/bin/env bash
# The attendance sheet on rotations: a year of clock records for 1,000
# employees (make_rotation_database, about 1.5 million records), 700 of them
# in four crews (teams 甲乙丙丁, imported as an employee file) on the 8-day
# cycle 早早中中夜夜休休 and 300 with candidate shifts (早班, 中班, 夜班: the
# first punch chooses), with the rules written here into $work/rules.json:
#   1. kvq sheet of the year (the totals per employee as CSV on standard
#      output) against kvq report of the same year (CSV into a file), in
#      interleaved pairs (PAIRS, default 5), the ratios of the elapsed and of
#      the CPU time;
#   2. the same sheet, and the same on two cores (taskset -c 0,1), against
#      the sqlite3 shell printing the year's records in index order (Userid,
#      CheckTime), the floor of reading the rows, interleaved;
#   3. the elapsed seconds and the peak memory of kvq sheet for March and for
#      the year (it should not grow with the range), and of the year on one
#      core (taskset) beside it;
#   4. the year's XLSX workbook against the CSV of its totals, both written
#      with --output (so both remember every day for --changed), and against
#      the CSV on standard output, interleaved.
# Builds optimised into build-bench/ (BUILD_DIR picks a build folder that exists).
#   bench/run-rotation-bench.sh [EMPLOYEES]
set -euo pipefail
cd "$(dirname "$0")/.."
employees=${1:-1000}
pairs=${PAIRS:-5}
build=${BUILD_DIR:-build-bench}

source bench/common.sh
build_targets kvq make_rotation_database
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/rotation.db"
sqlite3 "$db" < res/schema/sqlite.sql
"$build/bench/make_rotation_database" "$db" "$employees" >"$work/people"
describe_database "$db" "$employees"
connection="Provider=SQLite;Data Source=$db"

{ echo '工号,班组'; grep -v '^candidate' "$work/people"; } >"$work/teams.csv"
"$build/bin/kvq" employee import "$work/teams.csv" --db "$connection" >/dev/null
# Four crews, each two days on from the one before: crew c's day 1 was 2c days before 2024-01-01.
{
  cat <<'EOF'
{
  "duplicateSeconds": 60,
  "dayStart": "04:00",
  "shifts": [
    {"name": "早班", "start": "06:00", "end": "14:00", "checkInOpens": 60, "checkOutCloses": 120, "lateGrace": 5, "earlyGrace": 10, "breaks": [{"start": "10:00", "end": "10:30"}], "absentBelow": 60, "halfDayBelow": 240, "lateHalfDayAfter": 60, "overtimeAfter": 30, "pairing": "first-last", "flexible": null},
    {"name": "中班", "start": "14:00", "end": "22:00", "checkInOpens": 60, "checkOutCloses": 120, "lateGrace": 5, "earlyGrace": 10, "breaks": [{"start": "18:00", "end": "18:30"}], "absentBelow": 60, "halfDayBelow": 240, "lateHalfDayAfter": 60, "overtimeAfter": 30, "pairing": "first-last", "flexible": null},
    {"name": "夜班", "start": "22:00", "end": "06:00", "checkInOpens": 60, "checkOutCloses": 120, "lateGrace": 5, "earlyGrace": 10, "breaks": [{"start": "02:00", "end": "02:30"}], "absentBelow": 60, "halfDayBelow": 240, "lateHalfDayAfter": 60, "overtimeAfter": 30, "pairing": "first-last", "flexible": null}
  ],
  "rotations": [{"name": "四班三倒", "days": ["早班", "早班", "中班", "中班", "夜班", "夜班", null, null]}],
  "assignments": [
    {"team": "甲", "rotation": "四班三倒", "anchor": "2024-01-01", "from": "2024-01-01", "to": null},
    {"team": "乙", "rotation": "四班三倒", "anchor": "2023-12-30", "from": "2024-01-01", "to": null},
    {"team": "丙", "rotation": "四班三倒", "anchor": "2023-12-28", "from": "2024-01-01", "to": null},
    {"team": "丁", "rotation": "四班三倒", "anchor": "2023-12-26", "from": "2024-01-01", "to": null},
EOF
  sed -n 's/^candidate \(.*\)$/    {"employee": "\1", "shifts": ["早班", "中班", "夜班"], "from": "2024-01-01", "to": null, "restDays": ["sat", "sun"]},/p' \
    "$work/people" | sed '$ s/,$//'
  cat <<'EOF'
  ],
  "holidays": [
    {"date": "2024-10-01", "name": "国庆节"}, {"date": "2024-10-02", "name": "国庆节"}, {"date": "2024-10-03", "name": "国庆节"},
    {"date": "2024-10-04", "name": "国庆节"}, {"date": "2024-10-05", "name": "国庆节"}, {"date": "2024-10-06", "name": "国庆节"},
    {"date": "2024-10-07", "name": "国庆节"}
  ],
  "workdays": [{"date": "2024-10-12", "name": "调休上班"}],
  "leave": [
    {"employee": "7", "from": "2024-03-04", "to": "2024-03-05", "kind": "事假", "half": null},
    {"employee": "8", "from": "2024-03-06", "to": "2024-03-06", "kind": "病假", "half": "pm"}
  ]
}
EOF
} >"$work/rules.json"
"$build/bin/kvq" rules import "$work/rules.json" --db "$connection" >/dev/null

year=(--from 2024-01-01 --to 2024-12-31)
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

echo "== 2. kvq sheet of the year against the sqlite3 shell's ordered read of its records, $pairs pairs"
[[ $(sqlite3 "$db" 'EXPLAIN QUERY PLAN SELECT Userid, CheckTime, CheckType FROM Checkinout ORDER BY Userid, CheckTime') != *TEMP* ]] \
  || { echo "the shell's read sorts: it does not follow the index" >&2; exit 1; }
: >"$work/f-elapsed" >"$work/f2-elapsed"
for ((i = 0; i < pairs; ++i)); do
  read -r sheet _ sheet_cpu < <(kvq_sheet "${year[@]}" --format csv)
  read -r two _ two_cpu < <(measure taskset -c 0,1 "$build/bin/kvq" sheet --db "$connection" "${year[@]}" --format csv)
  read -r shell _ shell_cpu < <(measure sqlite3 "$db" 'SELECT Userid, CheckTime, CheckType FROM Checkinout ORDER BY Userid, CheckTime')
  ratio "$sheet" "$shell" >>"$work/f-elapsed"
  ratio "$two" "$shell" >>"$work/f2-elapsed"
  printf '  run %d: kvq sheet %6.2f s (cpu %5.2f s), on two cores %6.2f s (cpu %5.2f s), sqlite3 %6.2f s (cpu %5.2f s)\n' \
    $((i + 1)) "$sheet" "$sheet_cpu" "$two" "$two_cpu" "$shell" "$shell_cpu"
done
printf 'kvq sheet / sqlite3 ordered read      %s  (aim: 1.5 or less on 2 cores or more; %d here)\n' \
  "$(spread <"$work/f-elapsed")" "$(nproc)"
printf '  on two cores                        %s\n' "$(spread <"$work/f2-elapsed")"

echo "== 3. kvq sheet's time and peak memory"
read -r s kib _ < <(kvq_sheet --month 2024-03 --format csv)
printf 'March, totals as CSV              %6.2f s   peak %7d KiB\n' "$s" "$kib"
read -r s kib cpu < <(kvq_sheet "${year[@]}" --format csv)
printf 'year, totals as CSV               %6.2f s   peak %7d KiB   cpu %5.2f s\n' "$s" "$kib" "$cpu"
read -r s kib cpu < <(kvq_sheet --from 2023-01-01 --to 2024-12-31 --format csv)
printf 'two years (2023 empty)            %6.2f s   peak %7d KiB   cpu %5.2f s\n' "$s" "$kib" "$cpu"
read -r s kib cpu < <(measure taskset -c 0 "$build/bin/kvq" sheet --db "$connection" "${year[@]}" --format csv)
printf 'year on one core                  %6.2f s   peak %7d KiB   cpu %5.2f s\n' "$s" "$kib" "$cpu"

echo "== 4. the year's XLSX against the CSV of its totals, both with --output, $pairs pairs"
: >"$work/x-elapsed" >"$work/xs-elapsed"
for ((i = 0; i < pairs; ++i)); do
  read -r csv _ csv_cpu < <(kvq_sheet "${year[@]}" --format csv --output "$work/year.csv")
  expect_lines "$work/year.csv" "$employees"
  read -r xlsx kib xlsx_cpu < <(kvq_sheet "${year[@]}" --format xlsx --output "$work/year.xlsx")
  read -r plain _ < <(kvq_sheet "${year[@]}" --format csv)
  ratio "$xlsx" "$csv" >>"$work/x-elapsed"
  ratio "$xlsx" "$plain" >>"$work/xs-elapsed"
  printf '  run %d: XLSX %6.2f s (cpu %5.2f s, peak %6d KiB, %d KiB file), CSV %6.2f s (cpu %5.2f s), on standard output %6.2f s\n' \
    $((i + 1)) "$xlsx" "$xlsx_cpu" "$kib" $(($(stat -c %s "$work/year.xlsx") / 1024)) "$csv" "$csv_cpu" "$plain"
done
printf 'XLSX / CSV of the totals (a year)     %s  (aim: 3 or less)\n' "$(spread <"$work/x-elapsed")"
printf '  / the CSV on standard output        %s\n' "$(spread <"$work/xs-elapsed")"
