# The browser build (Emscripten, preset `web`): the game links to build/web/page/app.js and app.wasm,
# with its assets, the built tables and the page's font packed into app.data, beside the page itself
# (web/index.html, web/tenfold.js). scripts/web builds the libraries (scripts/web-deps), the tables on
# the host, this, and serves the page.
set(TENFOLD_HOST_TABLES "" CACHE PATH "GameData folder a host build made (the builder runs on the host)")
set(TENFOLD_PAGE_DIR ${CMAKE_BINARY_DIR}/page)

# Debian's emscripten runs its JS optimiser at every optimised link with Debian's node modules (acorn).
find_path(TENFOLD_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TENFOLD_NODE_MODULES})

# The game throws and catches (parsers of the data files and the command line).
add_compile_options(-fexceptions)
# What Emscripten's libc++ lacks of C++20, supplied without touching the game's sources.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/WebCompat.h")
add_link_options(-fexceptions)

# The font: the CJK font cut down to the characters the texts use (about 0.7 MB instead of 19 MB).
function(tenfold_web_font out)
  find_file(TENFOLD_CJK_FONT NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/gamedata/language/*.csv
    ${CMAKE_SOURCE_DIR}/assets/layout/*.json)
  add_custom_command(
    OUTPUT ${out}
    # Face 2 of the collection is the Simplified Chinese one, which the desktop build prefers too.
    COMMAND ${CMAKE_SOURCE_DIR}/web/subset_font.py ${TENFOLD_CJK_FONT} 2 ${out}
            ${CMAKE_SOURCE_DIR}/assets/gamedata/language ${CMAKE_SOURCE_DIR}/assets/layout ${CMAKE_SOURCE_DIR}/src
    DEPENDS ${texts} ${CMAKE_SOURCE_DIR}/web/subset_font.py
    COMMENT "Cutting the CJK font down to the game's characters"
    VERBATIM)
endfunction()

function(tenfold_web_page)
  set(font ${CMAKE_BINARY_DIR}/fonts/tenfold-cjk.otf)
  tenfold_web_font(${font})
  add_custom_target(tenfold_web_font DEPENDS ${font})
  add_dependencies(tenfold tenfold_web_font)
  set(assets ${CMAKE_SOURCE_DIR}/assets)
  set_target_properties(tenfold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TENFOLD_PAGE_DIR} OUTPUT_NAME app
    SUFFIX .js)
  # The packed files keep the paths the game looks in (the source and build asset folders).
  target_link_options(tenfold PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
    # SDL's audio needs these JS helpers; the names start with '$', so they are read from a file.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json
    "SHELL:-s EXPORTED_RUNTIME_METHODS=[\"FS\",\"ccall\"]"
    -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${assets}/Image@${assets}/Image"
    "SHELL:--preload-file ${assets}/Sound@${assets}/Sound"
    "SHELL:--preload-file ${assets}/layout@${assets}/layout"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets/GameData@${CMAKE_BINARY_DIR}/assets/GameData"
    "SHELL:--preload-file ${font}@/fonts/tenfold-cjk.otf"
    "SHELL:--exclude-file *.md")
  # The packed files are read when the page links: a change to any of them (a text, a layout) links it
  # again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${assets}/Image/* ${assets}/Sound/* ${assets}/layout/*)
  file(GLOB tables CONFIGURE_DEPENDS ${TENFOLD_HOST_TABLES}/*.fpb)
  list(TRANSFORM tables REPLACE "^.*/" "${CMAKE_BINARY_DIR}/assets/GameData/")
  set_property(TARGET tenfold APPEND PROPERTY LINK_DEPENDS ${packed} ${tables} ${font})
  set(page_files)
  foreach(file index.html tenfold.js)
    add_custom_command(OUTPUT ${TENFOLD_PAGE_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${TENFOLD_PAGE_DIR}/${file}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${file} VERBATIM)
    list(APPEND page_files ${TENFOLD_PAGE_DIR}/${file})
  endforeach()
  add_custom_target(tenfold_web_files DEPENDS ${page_files})
  add_dependencies(tenfold tenfold_web_files)
endfunction()

# The tables come from the host build's builder (scripts/web builds them first).
function(tenfold_web_tables)
  if(NOT EXISTS ${TENFOLD_HOST_TABLES}/role_base_data.fpb)
    message(FATAL_ERROR "TENFOLD_HOST_TABLES (${TENFOLD_HOST_TABLES}) holds no built tables: scripts/web "
      "builds them with the play preset")
  endif()
  file(GLOB tables CONFIGURE_DEPENDS ${TENFOLD_HOST_TABLES}/*.fpb)
  set(copies)
  foreach(table ${tables})
    get_filename_component(name ${table} NAME)
    set(copy ${CMAKE_BINARY_DIR}/assets/GameData/${name})
    add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${table} ${copy} DEPENDS ${table} VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(tenfold_gamedata_files DEPENDS ${copies})
endfunction()
