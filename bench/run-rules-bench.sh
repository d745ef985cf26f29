#!/usr/bin/env bash
# The rules file check on hostile and on big sound files: the elapsed seconds
# and the peak memory of `kvq rules check FILE` for
#   1. an error flood, {"shifts":[1,1,...]} as long as a rules file may be
#      (4 MiB): two million problems, of which the first 100 are named;
#   2. the same flood of one key given again and again in one object;
#   3. 180,000 holidays, a sound file of nearly 4 MiB;
#   4. 90,000 holidays and 90,000 make-up workdays after them, every date
#      checked against every other;
#   5. kvq sheet of a year for one employee with the 180,000 holidays (and a
#      shift for the department) stored: every day looks its date up.
# The time should grow with the file, not with its square; the memory should
# stay a small multiple of the file.
# Builds optimised into build-bench/ (BUILD_DIR picks a build folder that exists).
#   bench/run-rules-bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-bench}

source bench/common.sh
build_targets kvq
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A flood of ITEM, comma-separated, as long as a rules file may be: flood OPEN ITEM CLOSE.
flood() {
  awk -v open="$1" -v item="$2" -v tail="$3" 'BEGIN {
    n = int((4194304 - length(open) - length(tail)) / (length(item) + 1));
    printf "%s%s", open, item; for (i = 1; i < n; ++i) printf ",%s", item; printf "%s", tail }'
}
# DAYS dates from 1000-01-01 on, past FIRST days, as holidays or workdays:
# dates KEY FIRST DAYS.
dates() {
  python3 -c '
import datetime, sys
key, first, days = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
start = datetime.date(1000, 1, 1) + datetime.timedelta(first)
print("\"%s\": [" % key + ",".join("{\"date\":\"%s\"}" % (start + datetime.timedelta(i)).isoformat() for i in range(days)) + "]")
' "$@"
}

flood '{"shifts":[' 1 ']}' >"$work/flood.json"
flood '{' '"k":1' '}' >"$work/keys.json"
{ echo '{'; dates holidays 0 180000; echo '}'; } >"$work/holidays.json"
{ echo '{"shifts": [{"name": "A", "start": "09:00", "end": "18:00"}],'
  echo '"assignments": [{"department": 1, "shift": "A", "from": "2024-01-01"}],'; dates holidays 0 180000; echo '}'; } >"$work/stored.json"
{ echo '{'; dates holidays 0 90000; echo ','; dates workdays 90000 90000; echo '}'; } >"$work/both.json"

# kvq rules check FILE: "seconds peak-KiB exit-status problems-told".
check() {
  sync
  local status=0
  /usr/bin/time -f '%e %M' -o "$work/time" "$build/bin/kvq" rules check "$1" >/dev/null 2>"$work/err" || status=$?
  printf '%s %s %s\n' "$(tail -1 "$work/time")" "$status" "$(wc -l <"$work/err")"
}

printf '%-34s %9s %8s %11s %6s %6s\n' case bytes seconds peak-KiB exit lines
for name in flood keys holidays both; do
  read -r seconds peak status lines < <(check "$work/$name.json")
  printf '%-34s %9s %8s %11s %6s %6s\n' "$name" "$(stat -c %s "$work/$name.json")" "$seconds" "$peak" "$status" "$lines"
done

db="$work/sheet.db"
sqlite3 "$db" <res/schema/sqlite.sql
sqlite3 "$db" "INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('7', 'A', '', 0, 1)"
connection="Provider=SQLite;Data Source=$db"
"$build/bin/kvq" rules import "$work/stored.json" --db "$connection" >/dev/null
read -r seconds peak _ < <(measure "$build/bin/kvq" sheet --from 2024-01-01 --to 2024-12-31 --db "$connection")
printf '%-34s %9s %8s %11s\n' "sheet of a year, holidays stored" "$(stat -c %s "$work/stored.json")" "$seconds" "$peak"
