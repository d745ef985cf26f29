#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ and
# runs each for SECONDS (default 60) from its seed corpus in fuzz/corpus/.
# Prints executions, coverage and findings per target; exits 1 on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

# Debian's clang with its libFuzzer and sanitizer runtimes.
for package in clang libclang-rt-dev; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
    break
  fi
done

# The build's words are kept back unless it fails: then they say why.
mkdir -p build-fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKVQ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >build-fuzz/configure.log 2>&1 \
  || { cat build-fuzz/configure.log >&2; echo "fuzz: configuring build-fuzz failed" >&2; exit 1; }
cmake --build build-fuzz --target fuzz_targets >build-fuzz/build.log 2>&1 \
  || { tail -n 40 build-fuzz/build.log >&2; echo "fuzz: building the fuzz targets failed" >&2; exit 1; }

runs=build-fuzz/runs
rm -rf "$runs"
status=0
printf '%-18s %12s %9s %9s\n' target executions coverage findings
for exe in build-fuzz/fuzz/fuzz_*; do
  [[ -f $exe && -x $exe ]] || continue
  name=${exe##*/fuzz_}
  dir=$runs/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  "$exe" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$dir/findings/" \
    "$dir/corpus" "fuzz/corpus/$name" >"$dir/log" 2>&1 || true
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$' || echo 0)
  coverage=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -n 1 | grep -o '[0-9]*' || echo 0)
  findings=$(find "$dir/findings" -type f | wc -l)
  printf '%-18s %12s %9s %9s\n' "$name" "$executions" "$coverage" "$findings"
  if ((findings)); then
    status=1
    grep -E 'ERROR|invariant|runtime error|SUMMARY' "$dir/log" | head -n 5 | sed 's/^/    /'
    find "$dir/findings" -type f | sed 's/^/    input: /'
  fi
done
exit $status
