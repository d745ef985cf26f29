#!/usr/bin/env bash
# Times `kvq import` of a generated disk with a 1,000,000-record KQDATA.kvq into
# a fresh SQLite database against the sqlite3 shell's `.import` of the same
# rows as CSV into the same schema (with the unique index), and prints the
# ratio and the peak memory of both. Builds optimised into build-bench/.
#   bench/run-import-bench.sh [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000000}

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target kvq make_record_disk >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build-bench/bin/make_record_disk "$work" "$count"
sqlite3 "$work/kvq.db" < res/schema/sqlite.sql
sqlite3 "$work/shell.db" < res/schema/sqlite.sql

# Runs a command under /usr/bin/time; prints "seconds peak-KiB".
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
  cat "$work/time"
}

read -r kvq_s kvq_kib < <(measure build-bench/bin/kvq import --drive "$work/disk/" --db "Provider=SQLite;Data Source=$work/kvq.db")
cat "$work/out"
read -r shell_s shell_kib < <(measure sqlite3 "$work/shell.db" ".mode csv" ".import $work/records.csv Checkinout")

kvq_rows=$(sqlite3 "$work/kvq.db" 'SELECT COUNT(*) FROM Checkinout')
shell_rows=$(sqlite3 "$work/shell.db" 'SELECT COUNT(*) FROM Checkinout')
same=$(sqlite3 "$work/kvq.db" "ATTACH '$work/shell.db' AS s; SELECT COUNT(*) FROM (SELECT * FROM Checkinout EXCEPT SELECT * FROM s.Checkinout)")
if [[ $kvq_rows != "$count" || $shell_rows != "$count" || $same != 0 ]]; then
  echo "rows differ: kvq $kvq_rows, sqlite3 $shell_rows, rows only kvq stored $same" >&2
  exit 1
fi

printf 'records                 %d (KQDATA.kvq %s bytes)\n' "$count" "$(stat -c %s "$work/disk/KVQ000/KQDATA.kvq.bak")"
printf 'kvq import              %6.2f s   peak %7d KiB\n' "$kvq_s" "$kvq_kib"
printf 'sqlite3 .import (CSV)   %6.2f s   peak %7d KiB\n' "$shell_s" "$shell_kib"
awk -v a="$kvq_s" -v b="$shell_s" 'BEGIN { printf "ratio kvq / sqlite3     %6.2f (aim: 1.20 or less)\n", (b > 0 ? a / b : 0) }'
