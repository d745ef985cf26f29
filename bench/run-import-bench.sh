#!/usr/bin/env bash
# The import benchmarks in one run, each as interleaved pairs (PAIRS, default
# 5) with the ratios' min, median and max:
#   1. records on the embedded engine, 1,000,000 of them: kvq import against
#      the sqlite3 shell's .import of the same rows as CSV, a second import of
#      the same file (all of it stored already) against the same, and the
#      floor: a small program on SQLite's own interface inserting the rows
#      sorted in one transaction (its insert time alone);
#   2. how the time grows: 4,000,000 records against 1,000,000, in pairs;
#   3. records on PostgreSQL (a private server on loopback): kvq import
#      against psql's \copy of the same rows into the same schema, at each
#      count of PG_RECORDS (default 200,000 and 1,000,000);
#   4. 10,000 employees and 20,000 templates: kvq import against the earlier
#      way of staging templates (a sync per file; three pairs, as that way
#      takes over a minute a run);
#   5. the importer dialog's longest event-loop stall during a 1,000,000-record
#      import and during the 20,000-template import (offscreen);
#   6. peak memory of kvq import at 1, 4 and 10 million records and for a
#      record file of 1 GiB.
# Builds optimised into build-bench/ (BUILD_DIR picks another build folder).
# Needs root for the PostgreSQL server (run as the postgres user). SECTIONS
# picks some of them (default "1 2 3 4 5 6").
#   bench/run-import-bench.sh
#   SECTIONS=3 PG_RECORDS="200000 1000000" bench/run-import-bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${PAIRS:-5}
build=${BUILD_DIR:-build-bench}
sections=" ${SECTIONS:-1 2 3 4 5 6} "
pg_records=${PG_RECORDS:-200000 1000000}
wants() { [[ $sections == *" $1 "* ]]; }

source bench/common.sh
build_targets kvq make_record_disk make_employee_disk sqlite_floor template_baseline stall_probe
bin=$build/bin
bench=$build/bench

work=$(mktemp -d)
chmod 755 "$work"
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
cleanup() {
  [[ -f $work/pg/data/postmaster.pid ]] && runuser -u postgres -- "$pgbin/pg_ctl" -D "$work/pg/data" -m immediate stop >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fresh_sqlite() { rm -f "$1"; sqlite3 "$1" < res/schema/sqlite.sql; }
# A fresh copy of a generated disk (the import renames its record files).
fresh_disk() { rm -rf "$2"; cp -r "$1" "$2"; }

"$bench/make_record_disk" "$work/m1" 1000000 >/dev/null
if wants 1; then
echo "== 1. records on the embedded engine, $pairs pairs of 1,000,000"
: >"$work/r-import" >"$work/r-again" >"$work/r-floor"
for ((i = 0; i < pairs; ++i)); do
  fresh_sqlite "$work/kvq.db"; fresh_disk "$work/m1/disk" "$work/disk"
  read -r kvq _ < <(measure "$bin/kvq" import --drive "$work/disk/" --db "Provider=SQLite;Data Source=$work/kvq.db")
  fresh_disk "$work/m1/disk" "$work/disk"
  read -r again _ < <(measure "$bin/kvq" import --drive "$work/disk/" --db "Provider=SQLite;Data Source=$work/kvq.db")
  fresh_sqlite "$work/shell.db"
  read -r shell _ < <(measure sqlite3 "$work/shell.db" ".mode csv" ".import $work/m1/records.csv Checkinout")
  fresh_sqlite "$work/floor.db"
  measure "$bench/sqlite_floor" "$work/floor.db" "$work/m1/records.csv" >/dev/null
  floor=$(cat "$work/out")
  ratio "$kvq" "$shell" >>"$work/r-import"
  ratio "$again" "$shell" >>"$work/r-again"
  ratio "$kvq" "$floor" >>"$work/r-floor"
  printf '  pair %d: kvq %6.2f s, again %6.2f s, sqlite3 .import %6.2f s, floor %6.2f s\n' $((i + 1)) "$kvq" "$again" "$shell" "$floor"
done
same=$(sqlite3 "$work/kvq.db" "ATTACH '$work/shell.db' AS s; SELECT (SELECT COUNT(*) FROM Checkinout) || ' ' || (SELECT COUNT(*) FROM (SELECT * FROM Checkinout EXCEPT SELECT * FROM s.Checkinout))")
[[ $same == "1000000 0" ]] || { echo "kvq and sqlite3 stored different rows: $same" >&2; exit 1; }
printf 'kvq import / sqlite3 .import          %s  (aim: 0.35 or less)\n' "$(spread <"$work/r-import")"
printf 'second import (all stored) / .import  %s  (aim: 0.35 or less)\n' "$(spread <"$work/r-again")"
printf 'kvq import / floor (C, sorted)        %s\n' "$(spread <"$work/r-floor")"
fi

if wants 2; then
echo "== 2. 4,000,000 records against 1,000,000, $pairs pairs"
"$bench/make_record_disk" "$work/m4" 4000000
rm -f "$work/m4/records.csv"
: >"$work/r-growth"
for ((i = 0; i < pairs; ++i)); do
  fresh_sqlite "$work/kvq.db"; fresh_disk "$work/m1/disk" "$work/disk"
  read -r one _ < <(measure "$bin/kvq" import --drive "$work/disk/" --db "Provider=SQLite;Data Source=$work/kvq.db")
  fresh_sqlite "$work/kvq.db"; fresh_disk "$work/m4/disk" "$work/disk"
  read -r four _ < <(measure "$bin/kvq" import --drive "$work/disk/" --db "Provider=SQLite;Data Source=$work/kvq.db")
  ratio "$four" "$one" >>"$work/r-growth"
  printf '  pair %d: 4 M records %6.2f s, 1 M records %6.2f s\n' $((i + 1)) "$four" "$one"
done
printf '4 M records / 1 M records             %s  (aim: 4.4 or less)\n' "$(spread <"$work/r-growth")"
rm -rf "$work/m4"
fi

if wants 3; then
mkdir -p "$work/pg" && chown postgres "$work/pg"
runuser -u postgres -- "$pgbin/initdb" -D "$work/pg/data" -A trust -U postgres >/dev/null
port=$((40000 + RANDOM % 20000))
runuser -u postgres -- "$pgbin/pg_ctl" -D "$work/pg/data" -o "-p $port -k $work/pg -c listen_addresses=127.0.0.1" -w start >/dev/null
psql=(psql -q -h 127.0.0.1 -p "$port" -U postgres -v ON_ERROR_STOP=1)
"${psql[@]}" -c "CREATE DATABASE bench" >/dev/null
"${psql[@]}" -d bench -f res/schema/postgresql.sql >/dev/null
pg="Provider=PostgreSQL;Data Source=127.0.0.1;Port=$port;Initial Catalog=bench;User ID=postgres"
for count in $pg_records; do
  echo "== 3. records on PostgreSQL, $pairs pairs of $count"
  if [[ $count == 1000000 ]]; then source=$work/m1; else source=$work/pg-$count; "$bench/make_record_disk" "$source" "$count" >/dev/null; fi
  : >"$work/r-pg"
  for ((i = 0; i < pairs; ++i)); do
    "${psql[@]}" -d bench -c "TRUNCATE Checkinout" >/dev/null; fresh_disk "$source/disk" "$work/disk"
    read -r kvq _ < <(measure "$bin/kvq" import --drive "$work/disk/" --db "$pg")
    "${psql[@]}" -d bench -c "TRUNCATE Checkinout" >/dev/null
    read -r copy _ < <(measure "${psql[@]}" -d bench -c "\\copy Checkinout FROM '$source/records.csv' CSV")
    ratio "$kvq" "$copy" >>"$work/r-pg"
    printf '  pair %d: kvq %6.2f s, psql \\copy %6.2f s\n' $((i + 1)) "$kvq" "$copy"
  done
  printf 'kvq import / psql \\copy (%7d)     %s  (aim: 1.8 or less)\n' "$count" "$(spread <"$work/r-pg")"
done
fi

if wants 4; then
template_pairs=$((pairs < 3 ? pairs : 3))
echo "== 4. 10,000 employees and 20,000 templates, $template_pairs pairs"
"$bench/make_employee_disk" "$work/e" 10000
mkdir -p "$work/program" && cp "$bin/kvq" "$work/program/"
: >"$work/r-templates" >"$work/t-templates"
for ((i = 0; i < template_pairs; ++i)); do
  rm -rf "$work/program/Template" "$work/program/TempTept"; fresh_sqlite "$work/e.db"
  read -r kvq _ < <(measure "$work/program/kvq" import --yes --drive "$work/e/disk/" --db "Provider=SQLite;Data Source=$work/e.db")
  [[ $(find "$work/program/Template" -name '*.fpt' | wc -l) == 20000 ]] || { echo "not every template arrived" >&2; exit 1; }
  rm -rf "$work/baseline"
  read -r earlier _ < <(measure "$bench/template_baseline" "$work/e/disk/KVQ000" "$work/baseline/TempTept" "$work/baseline/Template")
  echo "$kvq" >>"$work/t-templates"
  ratio "$kvq" "$earlier" >>"$work/r-templates"
  printf '  pair %d: kvq import %6.2f s, templates the earlier way %6.2f s\n' $((i + 1)) "$kvq" "$earlier"
done
printf 'kvq import (employees and templates)  %s s  (aim: 2 or less)\n' "$(spread <"$work/t-templates")"
printf 'its templates / the earlier way       %s\n' "$(spread <"$work/r-templates")"
fi

if wants 5; then
[[ -d $work/e ]] || "$bench/make_employee_disk" "$work/e" 10000
echo "== 5. the importer dialog's longest stall (ms), 3 runs each"
mkdir -p "$work/dialog"
for load in records templates; do
  : >"$work/stalls"
  for ((i = 0; i < 3; ++i)); do
    rm -rf "$work/dialog/"*
    if [[ $load == records ]]; then fresh_disk "$work/m1/disk" "$work/disk"; else fresh_disk "$work/e/disk" "$work/disk"; fi
    "$bench/stall_probe" "$work/dialog/" "$work/disk/" >>"$work/stalls"
  done
  printf '%-9s %s  (aim: under 50)\n' "$load" "$(spread <"$work/stalls")"
done
fi

if wants 6; then
echo "== 6. peak memory of kvq import"
for count in 1000000 4000000 10000000 1GiB; do
  if [[ $count == 1GiB ]]; then
    records=$(( (1 << 30) / 33 ))
  else
    records=$count
  fi
  rm -rf "$work/big"; "$bench/make_record_disk" "$work/big" "$records"; rm -f "$work/big/records.csv"
  fresh_sqlite "$work/big.db"
  size=$(stat -c %s "$work/big/disk/KVQ000/KQDATA.kvq")
  read -r seconds kib _ < <(measure "$bin/kvq" import --drive "$work/big/disk/" --db "Provider=SQLite;Data Source=$work/big.db")
  printf '%-9s records %9d  file %11d bytes  %7.2f s  peak %7d KiB\n' "$count" "$records" "$size" "$seconds" "$kib"
  rm -f "$work/big.db"
done
fi
