#!/usr/bin/env bash
# The balances benchmark on the report benchmark's database (a year of clock
# records for 1,000 employees, about 1.5 million records) with the sheet
# benchmark's rules, the payroll's keys (overtime in 30-minute units, early
# arrival counted from 30 minutes, a 36-hour cap, pay periods
# from the 26th, 出差 counted as attended) and the balances' keys (rest-day
# overtime banked as 调休, expiring after 90 days; 调休 and 年假 as leave kinds
# of the balances; counted from 2024-01-01), and every tenth employee on 调休
# or 年假 for a day a month:
#   1. kvq balance of the year (CSV) against kvq sheet of the same year (the
#      totals as CSV), in interleaved pairs (PAIRS, default 5) with the ratios'
#      min, median and max (aim: 1.5 or less), and that sheet against kvq
#      report of the year (aim: 1.2 or less);
#   2. the peak memory of kvq balance for March and for the year, which should
#      not grow with the range.
# Builds optimised into build-bench/ (BUILD_DIR picks a build folder that exists).
#   bench/run-balance-bench.sh [EMPLOYEES]
set -euo pipefail
cd "$(dirname "$0")/.."
employees=${1:-1000}
pairs=${PAIRS:-5}
build=${BUILD_DIR:-build-bench}

source bench/common.sh
build_targets kvq make_report_database
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/balance.db"
report_database "$db" "$employees"
connection="Provider=SQLite;Data Source=$db"
python3 - bench/sheet-rules.json "$work/rules.json" <<'PY'
import json, sys
rules = json.load(open(sys.argv[1], encoding="utf-8"))
rules["leaveKinds"] = [{"name": "调休", "counts": "paid", "balance": "comp"},
                       {"name": "年假", "counts": "paid", "balance": "annual"},
                       {"name": "出差", "counts": "attended"}]
for shift in rules["shifts"]:
    shift.update({"overtimeUnit": 30, "overtimeBeforeStart": 30})
rules["overtimeCapHours"] = 36
rules["periodStartDay"] = 26
rules["compTime"] = {"weekday": "pay", "rest": "comp", "holiday": "pay"}
rules["compExpiresDays"] = 90
rules["balancesFrom"] = "2024-01-01"
json.dump(rules, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
"$build/bin/kvq" rules import "$work/rules.json" --db "$connection" >/dev/null
# Leave on the 10th (a working day most months) of each month for every
# tenth employee, as kvq leave stores it (one statement: 1,200 kvq runs would
# take longer than the benchmark).
"$build/bin/kvq" leave list --db "$connection" >/dev/null # makes the sheet's tables
sqlite3 "$db" "WITH months(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM months WHERE m < 12)
  INSERT INTO SheetLeave (Userid, FromDate, ToDate, Kind, EnteredBy, EnteredAt)
  SELECT Userid, printf('2024-%02d-10', m), printf('2024-%02d-10', m), CASE m % 2 WHEN 0 THEN '调休' ELSE '年假' END,
         'bench', '2024-01-01 00:00:00'
  FROM Userinfo, months WHERE CAST(Userid AS INTEGER) % 10 = 0"

year=(--from 2024-01-01 --to 2024-12-31)
echo "== 1. kvq balance of the year against kvq sheet of the year, $pairs pairs"
: >"$work/r-elapsed" >"$work/s-elapsed"
for ((i = 0; i < pairs; ++i)); do
  read -r balance _ < <(measure "$build/bin/kvq" balance --db "$connection" --year 2024 --format csv)
  expect_lines "$work/out" "$employees"
  read -r sheet _ < <(measure "$build/bin/kvq" sheet --db "$connection" "${year[@]}" --format csv)
  read -r report _ < <(measure "$build/bin/kvq" report --db "$connection" "${year[@]}" --format csv --output "$work/report.csv")
  ratio "$balance" "$sheet" >>"$work/r-elapsed"
  ratio "$sheet" "$report" >>"$work/s-elapsed"
  printf '  pair %d: kvq balance %6.2f s, kvq sheet %6.2f s, kvq report %6.2f s\n' $((i + 1)) "$balance" "$sheet" "$report"
done
printf 'kvq balance / kvq sheet (a year)     %s  (aim: 1.5 or less)\n' "$(spread <"$work/r-elapsed")"
printf 'kvq sheet / kvq report (a year)      %s  (aim: 1.2 or less)\n' "$(spread <"$work/s-elapsed")"

echo "== 2. kvq balance's peak memory"
read -r s kib _ < <(measure "$build/bin/kvq" balance --db "$connection" --month 2024-03 --format csv)
printf 'through March   %6.2f s   peak %7d KiB\n' "$s" "$kib"
read -r s kib _ < <(measure "$build/bin/kvq" balance --db "$connection" --year 2024 --format csv)
printf 'the year        %6.2f s   peak %7d KiB\n' "$s" "$kib"
