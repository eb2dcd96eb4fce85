# Installing: the programs in bin/, the tables and drawings in share/velkaro/
# (where the desktop entry starts the program, since it reads its files from
# the current directory), the desktop entry, icon, metainfo, man page, and
# the licence and README in share/doc/velkaro/.
include(GNUInstallDirs)

set(VELKARO_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/velkaro)

install(TARGETS velkaro-tables RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELKARO_TABLES} DESTINATION ${CMAKE_INSTALL_DATADIR}/velkaro)
install(FILES ${PROJECT_SOURCE_DIR}/docs/velkaro-tables.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/docs/screenshot.png
        DESTINATION ${VELKARO_DOC_DIR})

if(VELKARO_WINDOW)
  install(TARGETS velkaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${VELKARO_DRAWINGS} DESTINATION ${CMAKE_INSTALL_DATADIR}/velkaro)
  # Written at install time, so that the entry's folder follows the prefix
  # the tree is installed to (cmake --install --prefix, or CPack's /usr).
  install(CODE "
    set(VELKARO_DATA_PATH \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/velkaro\")
    configure_file(\"${PROJECT_SOURCE_DIR}/data/desktop/velkaro.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/velkaro.desktop\" @ONLY)")
  install(FILES ${CMAKE_BINARY_DIR}/velkaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/velkaro.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/org.velkaro.Velkaro.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The Debian package: `make package` gives velkaro_<version>_amd64.deb, its
# dependencies computed by dpkg-shlibdeps from what the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkaro)
set(CPACK_PACKAGE_VENDOR "The Velkaro developers")
set(CPACK_PACKAGE_CONTACT "The Velkaro developers <developers@velkaro.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run-outs and undercuts of ISO metric screw threads")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small, exact calculator for mechanical designers: for an ISO metric screw\n thread it shows the run-out or undercut dimensions (ISO 3508, ISO 4755,\n DIN 76-1) beside a drawing of the case. The window is in Polish.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs a platform plugin to open at all; libqt6gui6 only
# recommends them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velkaro.org/")
set(CPACK_STRIP_FILES ON)
include(CPack)
