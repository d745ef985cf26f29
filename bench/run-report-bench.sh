#!/usr/bin/env bash
# Times `kvq report` on a generated SQLite database of a year of clock records
# for 1,000 employees (about 1.5 million records) under /usr/bin/time -v, for
# the whole year and for one month, and prints the elapsed seconds and the
# peak memory of each: the memory should not grow with the range. Builds
# optimised into build-bench/ (BUILD_DIR picks a build folder that exists).
#   bench/run-report-bench.sh [EMPLOYEES]
set -euo pipefail
cd "$(dirname "$0")/.."
employees=${1:-1000}
build=${BUILD_DIR:-build-bench}

[[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target kvq make_report_database report_window_probe >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/report.db"
sqlite3 "$db" < res/schema/sqlite.sql
"$build/bench/make_report_database" "$db" "$employees"
records=$(sqlite3 "$db" 'SELECT COUNT(*) FROM Checkinout')

# The report window's query of the same year: seconds until every row is
# listed, the rows, and the window's longest stall in milliseconds.
read -r window_s window_rows window_stall < <("$build/bin/report_window_probe" "Provider=SQLite;Data Source=$db" 2024-01-01 2024-12-31)

# Runs kvq report under /usr/bin/time -v; prints "seconds peak-KiB".
measure() {
  /usr/bin/time -v -o "$work/time" "$build/bin/kvq" report --db "Provider=SQLite;Data Source=$db" "$@" \
    >"$work/out" 2>"$work/err" || { cat "$work/err" "$work/time" >&2; exit 1; }
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + t[i] }
              /Maximum resident set size/ { kib = $2 }
              END { printf "%.2f %d\n", s, kib }' "$work/time"
}

# Checks that a CSV report holds the titles and one line per employee and day.
expect_lines() {
  local lines
  lines=$(wc -l <"$1")
  if [[ $lines != $(($2 + 1)) ]]; then
    echo "$1: $lines lines, expected $(($2 + 1))" >&2
    exit 1
  fi
}

read -r year_s year_kib < <(measure --from 2024-01-01 --to 2024-12-31 --format csv --output "$work/year.csv")
expect_lines "$work/year.csv" $((employees * 366))
read -r text_s text_kib < <(measure --from 2024-01-01 --to 2024-12-31 --format text)
read -r month_s month_kib < <(measure --from 2024-03-01 --to 2024-03-31 --format csv --output "$work/month.csv")
expect_lines "$work/month.csv" $((employees * 31))

printf 'records %d of %d employees in 2024 (database %d MiB)\n' "$records" "$employees" $(($(stat -c %s "$db") / 1048576))
printf 'year, csv to a file      %6.2f s   peak %7d KiB   %d rows\n' "$year_s" "$year_kib" $((employees * 366))
printf 'year, text on stdout    %6.2f s   peak %7d KiB\n' "$text_s" "$text_kib"
printf 'year, report window    %6.2f s   %d rows   longest stall %d ms   (%.2f x csv)\n' "$window_s" "$window_rows" "$window_stall" \
  "$(awk -v w="$window_s" -v c="$year_s" 'BEGIN { print w / c }')"
printf 'March, csv to a file     %6.2f s   peak %7d KiB   %d rows\n' "$month_s" "$month_kib" $((employees * 31))
