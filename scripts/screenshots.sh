#!/usr/bin/env bash
# Takes the screenshots of the employee chooser and of the rules editors into docs/images (offscreen,
# with a small database and template store of its own). The main windows'
# pictures come from the real-window walkthrough (WALKTHROUGH_DOCS=1
# scripts/gui-walkthrough.sh). Needs a build (scripts/setup.sh); BUILD_DIR
# picks another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

images=$(cd docs/images && pwd)
cmake --build "$build" --target tolvane_chooser_screenshot sheet_editors_screenshots >/dev/null

# The employee chooser over the composer's main dialog: tolvane_chooser_screenshot
# puts a small database and template store into the program folder, opens the
# chooser from "添加员工指纹到考勤机" with the filter "所有模板" and saves both windows.
shooter=$(cd "$build/tools" && pwd)/tolvane_chooser_screenshot
# A home of its own for each program, removed even when one fails.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/chooser
mkdir "$home"
echo "screenshot of the tolvane employee chooser -> docs/images/chooser.png"
(cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
  "$shooter" "$home/" "$images/chooser.png")

# The attendance program's rules editors, their menu and a refusal, on a
# small database of their own.
echo "screenshots of the rules editors -> docs/images/editors-*.png"
home=$work/editors
mkdir "$home"
(HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
  "$build/tools/sheet_editors_screenshots" "$images")
