# The browser build (Emscripten): scripts/web-deps builds every library from Debian's sources into
# TENFOLD_WEB_PREFIX as static libraries and copies the header-only ones there. The targets below stand
# in for the ones the desktop build finds, under the same names, so the layers link as they do there.
set(TENFOLD_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "Libraries built for the browser")
set(web_include ${TENFOLD_WEB_PREFIX}/include)
set(web_lib ${TENFOLD_WEB_PREFIX}/lib)
if(NOT EXISTS ${web_lib}/libSDL2.a OR NOT EXISTS ${web_lib}/libfmt.a)
  message(FATAL_ERROR "no browser libraries in ${TENFOLD_WEB_PREFIX}: run scripts/web-deps")
endif()

function(tenfold_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${T_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${T_DEFINES}")
endfunction()

find_package(Threads REQUIRED)
# spdlog as headers only, on fmt built as a library (Debian's spdlog is built against the external fmt).
tenfold_web_target(spdlog::spdlog INCLUDES ${web_include} LIBS ${web_lib}/libfmt.a DEFINES SPDLOG_FMT_EXTERNAL)
tenfold_web_target(nlohmann_json::nlohmann_json INCLUDES ${web_include})
tenfold_web_target(utf8cpp INCLUDES ${web_include}/utf8cpp)
tenfold_web_target(flatbuffers::flatbuffers INCLUDES ${web_include})
tenfold_web_target(CLI11::CLI11 INCLUDES ${web_include})
tenfold_web_target(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
tenfold_web_target(ZLIB::ZLIB INCLUDES ${web_include} LIBS ${web_lib}/libz.a)
# Emscripten's own sysroot carries SDL 1 headers: ours come first, as plain include paths.
tenfold_web_target(PkgConfig::SDL2 LIBS ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_image.a
  ${web_lib}/libSDL2_mixer.a ${web_lib}/libfreetype.a ${web_lib}/libSDL2.a)
set_property(TARGET PkgConfig::SDL2 PROPERTY INTERFACE_COMPILE_OPTIONS -I${web_include}/SDL2)
# The font is the page's own (a subset packed with the assets): nothing to look it up with.
tenfold_web_target(PkgConfig::FONTCONFIG)
find_program(FLATC flatc REQUIRED)
