#!/usr/bin/env bash
# Times `kvq import` of a generated terminal folder with a COUNT-employee
# YGDATA.KVQ (default 10,000) and two COUNT-template download files into a
# fresh SQLite database and an empty template store, and prints the time and
# peak memory. Builds optimised into build-bench/.
#   bench/run-employee-bench.sh [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target kvq make_employee_disk >/dev/null

work=$(mktemp -d)
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
# kvq keeps its template store next to itself: run a copy in the work folder.
mkdir -p "$work/program"
cp build-bench/bin/kvq "$work/program/"
build-bench/bin/make_employee_disk "$work" "$count"
sqlite3 "$work/kvq.db" < res/schema/sqlite.sql

/usr/bin/time -f '%e %M' -o "$work/time" "$work/program/kvq" import --yes --drive "$work/disk/" \
  --db "Provider=SQLite;Data Source=$work/kvq.db" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
read -r seconds kib <"$work/time"

employees=$(sqlite3 "$work/kvq.db" 'SELECT COUNT(*) FROM Userinfo')
stored=$(find "$work/program/Template" -name '*.fpt' | wc -l)
if [[ $employees != "$count" || $stored != $((2 * count)) ]]; then
  echo "expected $count employees and $((2 * count)) templates, got $employees and $stored" >&2
  tail -n 5 "$work/out" >&2
  exit 1
fi
printf 'employees %d, templates %d (YGDATA.KVQ %s bytes, GETTEPT0.kvq %s bytes)\n' "$employees" "$stored" \
  "$(stat -c %s "$work/disk/KVQ000/YGDATA.KVQ")" "$(stat -c %s "$work/disk/KVQ000/GETTEPT0.kvq")"
printf 'kvq import   %6.2f s   peak %7d KiB\n' "$seconds" "$kib"
