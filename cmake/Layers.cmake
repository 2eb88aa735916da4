# Each folder of src/ is one library that sees only its own folder and the folders it links. A layer's
# include path is a generated root under build/include/<target>/ holding a link to its folder, so a header
# of a layer the target does not link is simply not found and the compile fails.
set(TENFOLD_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# tenfold_layer(<target> <folder under src/> [LINKS <targets>...] [EXCLUDE <file.cpp>...])
# Sources are the folder's *.cpp (not its subfolders), picked up by glob.
function(tenfold_layer target folder)
  cmake_parse_arguments(L "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${folder}/${excluded})
  endforeach()
  add_library(${target} STATIC ${sources})
  tenfold_layer_unity(${target} ${sources})
  tenfold_layer_include_root(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${L_LINKS})
  add_dependencies(${target} tenfold_include_check)
  tenfold_warnings(${target})
  tenfold_header_check(${target} ${folder})
endfunction()

# Unity build (TENFOLD_UNITY, on in the test, fuzz and web presets, off under ccache like the precompiled
# headers): a layer's sources are compiled eight to a unit, so what they share (the templates of the
# standard library, fmt, nlohmann and flatbuffers) is instantiated and compiled once per unit instead of
# once per file. Only a source that keeps all of its names to itself takes part: one with an unnamed
# namespace, a static, a constant, a macro or a using-directive at file level is compiled alone, so two
# sources of a unit cannot clash nor see each other's private names. The sources are read again whenever
# one changes, so a file that gains such a name leaves its unit at the next build.
option(TENFOLD_UNITY "Compile the layers' sources in batches" OFF)
set(TENFOLD_UNDER_CCACHE OFF)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" OR "$ENV{CMAKE_CXX_COMPILER_LAUNCHER}" MATCHES "ccache")
  set(TENFOLD_UNDER_CCACHE ON)
endif()
if(TENFOLD_UNITY AND TENFOLD_UNDER_CCACHE)
  message(STATUS "TENFOLD_UNITY: off under ccache")
  set(TENFOLD_UNITY OFF)
endif()
set(TENFOLD_UNITY_PRIVATE_NAMES
  "^[ \t]*namespace[ \t]*({.*)?$|^(static|const|constexpr|using[ \t]+namespace)[ \t].*[=;]|^[ \t]*#[ \t]*define[ \t]")
function(tenfold_layer_unity target)
  if(NOT TENFOLD_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  foreach(source ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} private REGEX "${TENFOLD_UNITY_PRIVATE_NAMES}")
    if(private)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Makes build/include/<target>/<folder> a link to src/<folder> and puts build/include/<target> on the
# target's public include path. The engine links its headers one by one, so that engine/sdl/ (a layer of
# its own) stays out of the engine's root.
function(tenfold_layer_include_root target folder)
  set(root ${TENFOLD_INCLUDE_ROOT}/${target})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(folder STREQUAL "engine")
    file(REMOVE_RECURSE ${link})
    file(MAKE_DIRECTORY ${link})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.h)
    foreach(h ${headers})
      get_filename_component(name ${h} NAME)
      file(CREATE_LINK ${h} ${link}/${name} SYMBOLIC)
    endforeach()
  else()
    if(IS_SYMLINK ${link} OR EXISTS ${link})
      file(REMOVE ${link})
    endif()
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# A relative include that climbs out of its folder ("../x.h") would bypass the include roots: the build
# rejects it before any layer compiles.
file(GLOB_RECURSE TENFOLD_CHECKED_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
set(TENFOLD_INCLUDE_CHECK_STAMP ${CMAKE_BINARY_DIR}/include/check.stamp)
add_custom_command(
  OUTPUT ${TENFOLD_INCLUDE_CHECK_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR}/src -DSTAMP=${TENFOLD_INCLUDE_CHECK_STAMP}
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
  DEPENDS ${TENFOLD_CHECKED_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
  COMMENT "Checking that no include climbs out of its folder"
  VERBATIM)
add_custom_target(tenfold_include_check DEPENDS ${TENFOLD_INCLUDE_CHECK_STAMP})
