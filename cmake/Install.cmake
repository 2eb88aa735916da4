# Installing like a desktop program: the game under bin/, its assets (sprites, sounds, layouts and the
# built config tables) under share/tenfold/, a menu entry, icons, the AppStream description and the
# copyright file; CPack makes a stripped .deb of the same and a -dbgsym package with the debug info.
# The game finds share/tenfold/ beside its own games/ folder (engine/Runtime.cpp), so it runs from any
# prefix.
include(GNUInstallDirs)

# A game's program goes to games/ (/usr/games in the package, as Debian's games section expects); the
# assets under share/tenfold are found the same from there.
install(TARGETS tenfold RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Image ${CMAKE_SOURCE_DIR}/assets/Sound ${CMAKE_SOURCE_DIR}/assets/layout
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tenfold
        PATTERN "*.md" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/GameData DESTINATION ${CMAKE_INSTALL_DATADIR}/tenfold)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tenfold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Icons at every hicolor size and a scalable one, made by tools/art/make_icons.py.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tenfold.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The package's own documents: who made it and under what terms, its changes and its manual page
# (compressed without a time stamp, so the package is reproducible).
set(TENFOLD_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tenfold)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
                   COMMENT "Compressing the package changelog")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/tenfold.6.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/tenfold.6 > ${CMAKE_BINARY_DIR}/packaging/tenfold.6.gz
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/tenfold.6
                   COMMENT "Compressing the manual page")
add_custom_target(tenfold_package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                                                  ${CMAKE_BINARY_DIR}/packaging/tenfold.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tenfold.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${TENFOLD_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tenfold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle game: lead a street troupe to the grand stage")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ten performers earn gold on their own; gold buys their levels and hires the\n next ones. Grand Tours, sponsors, showdowns, boxes, cards, a fan chart, titles\n and daily tasks keep a long game moving. In English, Simplified Chinese and\n Traditional Chinese.")
set(CPACK_PACKAGE_CONTACT "Tenfold developers <developers@tenfold.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries from the binary itself; the Chinese font the texts need by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The installed and packaged program is stripped. Its debug information stays in the build folder as
# tenfold.debug, which the program names (a debug link): a debugger pointed at the build folder, or given
# the file, finds it. (CPack's own -dbgsym package of CMake 3.25 lists its file under a wrong path.)
set(CPACK_STRIP_FILES ON)
# (The debug link is made where the program is defined, src/CMakeLists.txt.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)
