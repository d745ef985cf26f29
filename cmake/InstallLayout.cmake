# Where `cmake --install` (CMAKE_INSTALL_PREFIX, /usr/local unless chosen) and
# the Debian package (/usr) put the programs. A program running from one of
# these folders is installed: it keeps its files in the user's folders and
# never writes beside itself (common/text/ProgramLocations).
include(GNUInstallDirs)

set(KVQ_PACKAGE_PREFIX /usr)
set(KVQ_INSTALLED_PROGRAM_FOLDERS "${CMAKE_INSTALL_FULL_BINDIR}:${KVQ_PACKAGE_PREFIX}/${CMAKE_INSTALL_BINDIR}")
