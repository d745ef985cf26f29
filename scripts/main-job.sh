#!/usr/bin/env bash
# Sets up and builds, then runs the command-line tool on a fresh copy of the
# sample disk folder: composes a command file for the terminal, then imports
# what the terminals left on it into the default database beside the program,
# stores the sample rules and shows the attendance sheet of the disk's month.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
disk=build/sample-disk
rm -rf "$disk" && mkdir -p "$disk" && cp -r sample/disk/. "$disk"/
build/bin/kvq compose --drive "$disk/" --records new --download-employees --yes
build/bin/kvq import --drive "$disk/"
build/bin/kvq rules import sample/rules.json
build/bin/kvq sheet --month 2006-03
