#!/usr/bin/env bash
# Sets up and builds, then runs the command-line tool on a fresh copy of the
# sample disk folder: composes a command file for the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
disk=build/sample-disk
rm -rf "$disk" && mkdir -p "$disk" && cp -r sample/disk/. "$disk"/
build/bin/kvq compose --drive "$disk/" --records new --download-employees --yes
