#!/usr/bin/env bash
# Builds the Debian package and tries it on this machine as a new user would:
# installs it, then, as an ordinary user with an empty home, starts the three windows
# offscreen, imports a copy of sample/disk with `kvq import` and composes with
# `kvq compose`; every file must land in that user's folders, none beside the
# installed programs (not even for root). Checks the menu entries and the
# AppStream file with their validators, then removes the package. Run as root
# on Debian 12 (scripts/test.sh calls it); installs what it needs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes

if ((EUID != 0)); then
  echo "package-test: run as root: it installs and removes the package and adds a user." >&2
  exit 2
fi

# With the checkers of the menu entries and the AppStream file.
scripts/setup.sh desktop-file-utils appstream
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t "$PWD"/build/kvq_*_"$(dpkg --print-architecture)".deb 2>/dev/null | head -n 1)
[[ -f $deb ]] || { echo "package-test: cpack made no package in build/" >&2; exit 1; }

user=kvq-package-test
work=$(mktemp -d)
fail() {
  echo "package-test: $*" >&2
  exit 1
}
cleanup() {
  if dpkg-query -W -f='${Status}' kvq 2>/dev/null | grep -q "install ok installed"; then
    apt-get purge -y -qq kvq >/dev/null || true
  fi
  if id "$user" >/dev/null 2>&1; then userdel -r "$user" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "package-test: installing $(basename "$deb")"
install_package() { apt-get install -y -qq --no-install-recommends "$deb" >/dev/null; }
install_package || { apt-get update -qq && install_package; } || fail "the package does not install"
mapfile -t packaged < <(dpkg -L kvq | while read -r path; do [[ -f $path ]] && echo "$path"; done)

# The programs' folder stays as the package left it: none of the programs'
# files in it, nothing new or changed.
program_folder=$(dirname "$(dpkg -L kvq | grep -m 1 '/kvq$')")
touch "$work/stamp"
check_program_folder() {
  local written
  written=$(find "$program_folder" -mindepth 1 -maxdepth 1 \( -newer "$work/stamp" -o -name VOVavov.dat \
              -o -name qetolvane.dat -o -name 'Clockbook.mdb*' -o -name Template -o -name TempTept -o -name temp \
              -o -name import.lock \) -print)
  [[ -z $written ]] || fail "written into $program_folder: $written"
}

if id "$user" >/dev/null 2>&1; then userdel -r "$user"; fi
useradd --create-home --shell /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
data=$home/.local/share/kvq
[[ ! -e $home/.local/share/kvq && ! -e $home/.config/kvq ]] || fail "the new home is not empty"
# As the user, with nothing of root's environment.
as_user() { runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }
sql() { sqlite3 "$data/Clockbook.mdb" "$1"; }

# Each dialog must still be running when the timeout ends it (status 124).
start_dialog() {
  local status=0
  as_user QT_QPA_PLATFORM=offscreen timeout 4 "$1" >"$work/$1.log" 2>&1 || status=$?
  ((status == 124)) || { cat "$work/$1.log" >&2; fail "$1 did not start (status $status)"; }
}
echo "package-test: Vardel and tolvane as $user, offscreen"
start_dialog Vardel
[[ -d $data/TempTept ]] || fail "Vardel made no staging folder in $data"
[[ $(sql "SELECT count(*) FROM sqlite_master WHERE name IN ('Userinfo', 'Checkinout')") == 2 ]] \
  || fail "Vardel did not create the default database in $data"
[[ $(stat -c %a "$data") == 700 ]] || fail "$data is readable by others"
start_dialog tolvane
[[ -d $data/temp ]] || fail "tolvane made no staging folder in $data"
start_dialog Attendance

echo "package-test: kvq import and kvq compose as $user"
cp -r sample/disk "$work/disk"
chown -R "$user" "$work/disk"
chmod 755 "$work"
as_user kvq import --drive "$work/disk/" >"$work/import.log" || { cat "$work/import.log" >&2; fail "kvq import failed"; }
[[ $(sql "SELECT count(*) FROM Checkinout") == 7 ]] || fail "kvq import stored $(sql "SELECT count(*) FROM Checkinout") records, not 7"
[[ $(sql "SELECT count(*) FROM Userinfo") == 3 ]] || fail "kvq import stored $(sql "SELECT count(*) FROM Userinfo") employees, not 3"
[[ $(ls "$data/Template") == $'1.fpt\n15.fpt\n15_.fpt\n2.fpt' ]] || fail "the template store in $data is not as imported"
as_user kvq compose --drive "$work/disk/" --records new --add-employees all --add-fingerprints all --login 123456 \
  >"$work/compose.log" || { cat "$work/compose.log" >&2; fail "kvq compose failed"; }
for file in COMMAND.kvq YGADD.kvq SNDTEPT0.kvq SNDTEPT1.kvq; do
  [[ -f $work/disk/KVQ/$file ]] || fail "kvq compose wrote no $file"
done
check_program_folder

echo "package-test: kvq import as root"
root_home=$work/root-home
mkdir "$root_home"
cp -r sample/disk "$work/root-disk"
env -i HOME="$root_home" PATH=/usr/bin:/bin LANG=C.UTF-8 kvq import --drive "$work/root-disk/" >/dev/null \
  || fail "kvq import as root failed"
[[ -f $root_home/.local/share/kvq/Clockbook.mdb ]] || fail "root's import did not go into root's data folder"
check_program_folder

echo "package-test: menu entries, icons, AppStream file, manual pages"
desktop-file-validate /usr/share/applications/tolvane.desktop /usr/share/applications/Vardel.desktop \
  /usr/share/applications/Attendance.desktop
appstreamcli validate --no-net /usr/share/metainfo/local.kvq.attendance.metainfo.xml \
  || fail "the AppStream file is not valid"
for entry in tolvane Vardel Attendance; do
  icon=$(sed -n 's/^Icon=//p' "/usr/share/applications/$entry.desktop")
  for size in scalable/apps/$icon.svg 16x16/apps/$icon.png 48x48/apps/$icon.png 256x256/apps/$icon.png; do
    [[ -f /usr/share/icons/hicolor/$size ]] || fail "the icon $size of $entry.desktop is missing"
  done
done
for page in kvq tolvane Vardel Attendance; do
  [[ -f /usr/share/man/man1/$page.1.gz ]] || fail "the manual page $page(1) is missing"
done

echo "package-test: removing the package"
apt-get purge -y -qq kvq >/dev/null || fail "the package does not remove"
for path in "${packaged[@]}"; do
  [[ ! -e $path ]] || fail "$path is left after the removal"
done
echo "package-test: passed"
