# The Debian package, built by `cpack -G DEB` in the build folder. It installs
# under KVQ_PACKAGE_PREFIX (/usr), where the programs know they are installed.
# Its dependencies are written out rather than taken from dpkg-shlibdeps, which
# CPack leaves out silently when it is missing; built on Debian 12, the
# programs need at least that system's C and C++ libraries and this Qt.
set(KVQ_PACKAGE_MAINTAINER "kvq developers <kvq@localhost>" CACHE STRING "The Debian package's Maintainer field")

set(CPACK_PACKAGE_NAME kvq)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KVQ_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${KVQ_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts a blank before each line and turns empty lines into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "PC side of fingerprint attendance terminals that use a USB disk
Fingerprint time-attendance terminals without a network link exchange
everything on a USB flash disk. This package holds their PC side:

 * tolvane, the command composer, writes the terminal's commands and the
   employees and fingerprints to add onto the disk;
 * Vardel, the data importer, reads the attendance records, employees and
   fingerprints the terminals left there into the attendance database;
 * Attendance (考勤统计) shows each month's attendance sheet, explains a
   day, takes corrections and leave, locks the month and prints it;
 * kvq does the same from the command line.

The database is SQLite by default, or PostgreSQL or an ODBC source.")

set(qt_version ${Qt6_VERSION})
string(REGEX MATCH "^[0-9]+" compiler_major ${CMAKE_CXX_COMPILER_VERSION})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.36), libstdc++6 (>= ${compiler_major}), libgcc-s1"
  "libqt6core6 (>= ${qt_version}), libqt6gui6 (>= ${qt_version}), libqt6widgets6 (>= ${qt_version}), libqt6printsupport6 (>= ${qt_version})"
  "libqt6sql6 (>= ${qt_version}), libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc, qt6-qpa-plugins"
  "libsqlite3-0, libpq5")
list(JOIN CPACK_DEBIAN_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Qt's own buttons in the system's language; a font for the Chinese texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk | fonts-wqy-zenhei")

include(CPack)
