#!/usr/bin/env bash
# Takes screenshots of the programs' dialogs into docs/images/: each program is
# started on a virtual X screen (Xvfb, no window manager, so no title bar) with
# the Chinese captions of a fresh installation, and its first window is saved.
# Needs a build (scripts/setup.sh); BUILD_DIR picks another build folder.
#
# To add a dialog, add a line to SHOTS: the image name, then the program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

SHOTS=(
  "tolvane.png tolvane"
)

cmake -S scripts/screengrab -B "$build/screengrab" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/screengrab" >/dev/null
mkdir -p docs/images

for shot in "${SHOTS[@]}"; do
  read -r image program <<<"$shot"
  cmake --build "$build" --target "$program" >/dev/null
  # A program folder of its own: no language file, no settings of this user.
  home=$(mktemp -d)
  cp "$build/bin/$program" "$home/"
  echo "screenshot of $program -> docs/images/$image"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" xvfb-run -a -s "-screen 0 1024x768x24 -br" \
    bash -c '"$1" & pid=$!; status=0; "$2" "$3" || status=$?; kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; exit $status' \
    _ "$home/$program" "$build/screengrab/screengrab" "docs/images/$image"
  rm -rf "$home"
done

# The importer after a run on the sample disk: vardel_screenshot shows the dialog
# offscreen, presses "处理" and saves the dialog when the run has ended, then
# the report window with the sample disk's two days.
cmake --build "$build" --target vardel_screenshot >/dev/null
shooter=$(cd "$build/bin" && pwd)/vardel_screenshot
images=$(cd docs/images && pwd)
home=$(mktemp -d)
cp -r sample/disk "$home/disk"
echo "screenshot of Vardel after a run on sample/disk -> docs/images/vardel.png, docs/images/report.png"
(cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
  "$shooter" "$home/" disk/ "$images/vardel.png" "$images/report.png" 2006-03-20 2006-03-21)
rm -rf "$home"

# The employee chooser over the composer's main dialog: tolvane_chooser_screenshot
# puts a small database and template store into the program folder, opens the
# chooser from "添加员工指纹到考勤机" with the filter "所有模板" and saves both windows.
cmake --build "$build" --target tolvane_chooser_screenshot >/dev/null
shooter=$(cd "$build/bin" && pwd)/tolvane_chooser_screenshot
home=$(mktemp -d)
echo "screenshot of the tolvane employee chooser -> docs/images/chooser.png"
(cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
  "$shooter" "$home/" "$images/chooser.png")
rm -rf "$home"
