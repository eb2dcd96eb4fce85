# Installing: velkaro-tables and the window's launcher in bin/, the window
# itself in libexec/velkaro/, the tables and drawings in share/velkaro/ (the
# launcher starts the window there, since it reads its files from the current
# directory), the desktop entry, icon, metainfo, man pages, and the licence
# and README in share/doc/velkaro/. debian/ packages this same tree.
include(GNUInstallDirs)

set(VELKARO_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/velkaro)
set(VELKARO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velkaro)
set(VELKARO_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/velkaro)

# The man pages carry the project's version and date.
function(velkaro_man_page name)
  configure_file(${PROJECT_SOURCE_DIR}/docs/${name}.1 ${CMAKE_BINARY_DIR}/man/${name}.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${name}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(TARGETS velkaro-tables RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
velkaro_man_page(velkaro-tables)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/docs/screenshot.png
        DESTINATION ${VELKARO_DOC_DIR})

if(VELKARO_WINDOW)
  install(TARGETS velkaro RUNTIME DESTINATION ${VELKARO_PROGRAM_DIR})
  # The launcher finds the data and the program from where it lies itself,
  # so the tree works under any prefix it is installed or unpacked to.
  file(RELATIVE_PATH VELKARO_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${VELKARO_DATA_DIR})
  file(RELATIVE_PATH VELKARO_PROGRAM_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${VELKARO_PROGRAM_DIR}/velkaro)
  configure_file(${PROJECT_SOURCE_DIR}/data/desktop/velkaro.sh.in ${CMAKE_BINARY_DIR}/launcher/velkaro
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/velkaro DESTINATION ${CMAKE_INSTALL_BINDIR})
  velkaro_man_page(velkaro)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/velkaro.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${VELKARO_APP_ID}.desktop)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/velkaro.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(${PROJECT_SOURCE_DIR}/data/desktop/velkaro.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/${VELKARO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${VELKARO_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
