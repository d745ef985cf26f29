#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12, as root), and the
# packages named as arguments, then configures and builds everything into
# build/ (programs in build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ qt6-base-dev libqt6printsupport6 libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
          unixodbc libsqliteodbc odbc-postgresql sqlite3 libsqlite3-dev libpq-dev postgresql openssl fonts-wqy-zenhei xvfb xauth
          qt6-translations-l10n qt6-tools-dev qt6-l10n-tools xdotool openbox
          libxlsxwriter-dev python3-openpyxl poppler-utils libreoffice-calc zlib1g-dev "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build
