# What the benchmark scripts share, sourced by them; $build is their build
# folder and $work their scratch folder.

# Configures $build optimised when it is new and builds the targets named.
build_targets() {
  [[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target "$@" >/dev/null
}

# Runs a command under /usr/bin/time; prints "seconds peak-KiB cpu-seconds"
# (cpu: user and system time, which the other work on a shared machine moves
# less than the elapsed time). What the preparation wrote goes to the disk
# first, so that no run's sync pays for it. The command's output is left in
# $work/out.
measure() {
  sync
  # Standard error apart: the sheet's notes there (employees with no shift) are no lines of its output.
  /usr/bin/time -f '%e %M %U %S' -o "$work/time" "$@" >"$work/out" 2>"$work/err" || { cat "$work/out" "$work/err" >&2; exit 1; }
  awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "$work/time"
}
# min, median and max of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 } END { printf "min %6.2f  median %6.2f  max %6.2f", v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", (b > 0 ? a / b : 0) }'; }

# A SQLite database with the attendance schema holding a year of clock records
# (make_report_database): report_database DB EMPLOYEES.
report_database() {
  sqlite3 "$1" < res/schema/sqlite.sql
  "$build/bench/make_report_database" "$1" "$2" >/dev/null
  describe_database "$1" "$2"
}
# What a generated database holds: describe_database DB EMPLOYEES.
describe_database() {
  printf 'records %d of %d employees in 2024 (database %d MiB)\n' "$(sqlite3 "$1" 'SELECT COUNT(*) FROM Checkinout')" "$2" \
    $(($(stat -c %s "$1") / 1048576))
}

# Checks that a CSV file holds its titles and a number of lines more: expect_lines FILE LINES.
expect_lines() {
  local lines
  lines=$(wc -l <"$1")
  [[ $lines == $(($2 + 1)) ]] || { echo "$1: $lines lines, expected $(($2 + 1))" >&2; exit 1; }
}
