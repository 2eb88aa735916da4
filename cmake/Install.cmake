# Installing like a desktop program: the game under bin/, its assets (sprites, sounds, layouts and the
# built config tables) under share/tenfold/, a menu entry and an icon; CPack makes a .deb of the same.
# The game finds share/tenfold/ beside its own bin/ (engine/Runtime.cpp), so it runs from any prefix.
include(GNUInstallDirs)

install(TARGETS tenfold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Image ${CMAKE_SOURCE_DIR}/assets/Sound ${CMAKE_SOURCE_DIR}/assets/layout
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tenfold
        PATTERN "*.md" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/GameData DESTINATION ${CMAKE_INSTALL_DATADIR}/tenfold)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tenfold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tenfold.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/96x96/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tenfold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle game: lead a street troupe to the grand stage")
set(CPACK_PACKAGE_CONTACT "Tenfold developers <tenfold@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries from the binary itself; the Chinese font the texts need by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)
