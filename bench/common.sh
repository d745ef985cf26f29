# The benchmark scripts' timing, sourced by them once $work is their scratch
# folder.

# Runs a command under /usr/bin/time; prints "seconds peak-KiB cpu-seconds"
# (cpu: user and system time, which the other work on a shared machine moves
# less than the elapsed time). What the preparation wrote goes to the disk
# first, so that no run's sync pays for it. The command's output is left in
# $work/out.
measure() {
  sync
  /usr/bin/time -f '%e %M %U %S' -o "$work/time" "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
  awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "$work/time"
}
# min, median and max of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 } END { printf "min %6.2f  median %6.2f  max %6.2f", v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", (b > 0 ? a / b : 0) }'; }
