#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs every test through CTest,
# the real-window walkthrough of both programs (scripts/gui-walkthrough.sh),
# each fuzz target for a few seconds, and the Debian package's test
# (scripts/package-test.sh: installs the package, uses it, removes it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --test-dir build --output-on-failure -j2
scripts/gui-walkthrough.sh
scripts/fuzz.sh 5
scripts/package-test.sh
