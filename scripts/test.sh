#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs every test through CTest
# and each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --test-dir build --output-on-failure -j2
scripts/fuzz.sh 5
