# Precompiled headers: the standard and third-party headers most sources include take longer to parse than
# most of our sources take to compile (gtest, fmt, nlohmann and flatbuffers, under the sanitizers). They are
# compiled once per set of flags that changes what they mean, and every target with those flags reuses the
# result. Our own headers stay out of them, so the layers' include roots hold as before.
#
# On in the test preset. A ccache build keeps it off: ccache already skips what it would save, and a
# precompiled header (built per build folder) would miss the cache shared by the worktrees. The play and
# bench presets compile every source on its own, so a source that forgets an include still fails there.
option(TENFOLD_PCH "Precompile the common standard and third-party headers" OFF)
if(TENFOLD_PCH AND TENFOLD_UNDER_CCACHE) # set by cmake/Layers.cmake
  message(STATUS "TENFOLD_PCH: off under ccache")
  set(TENFOLD_PCH OFF)
endif()

set(TENFOLD_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdlib> <filesystem> <fstream> <functional> <limits> <map>
  <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
  <spdlog/fmt/fmt.h> <nlohmann/json.hpp> <flatbuffers/flatbuffers.h>)

# The targets of <dir> and of the folders below it.
function(tenfold_targets_below dir out_var)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tenfold_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out_var} ${targets} PARENT_SCOPE)
endfunction()

# Whether <target> takes the compile flags of <wanted>: links it, or links a target whose interface
# passes it on (a private link, or one marked LINK_ONLY, passes on no flags).
function(tenfold_uses_flags_of target wanted out_var)
  get_target_property(todo ${target} LINK_LIBRARIES)
  if(NOT todo)
    set(todo "")
  endif()
  set(seen "")
  set(found FALSE)
  list(LENGTH todo left)
  while(left GREATER 0 AND NOT found)
    list(POP_FRONT todo t)
    math(EXPR left "${left} - 1")
    if(t STREQUAL wanted)
      set(found TRUE)
    elseif(TARGET ${t} AND NOT t IN_LIST seen)
      list(APPEND seen ${t})
      get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
      if(NOT interface)
        set(interface "")
      endif()
      foreach(l ${interface})
        if(NOT l MATCHES "^\\$<LINK_ONLY:")
          list(APPEND todo ${l})
          math(EXPR left "${left} + 1")
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Run once every target exists: each compiled target that links the engine's logging (so has its flags)
# reuses the precompiled headers of its kind: with or without GoogleTest, with or without SDL's compile
# flags (they define macros the system headers read, so a header precompiled without them is unusable
# with them, and the reverse). Tools that link neither parse their few headers themselves.
function(tenfold_precompiled_finish)
  if(NOT TENFOLD_PCH)
    return()
  endif()
  tenfold_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(source ${CMAKE_BINARY_DIR}/pch/empty.cpp)
  file(WRITE ${source} "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    tenfold_uses_flags_of(${t} spdlog::spdlog logs)
    if(NOT logs)
      continue()
    endif()
    set(kind game)
    set(libs spdlog::spdlog nlohmann_json::nlohmann_json flatbuffers::flatbuffers)
    set(headers ${TENFOLD_PCH_HEADERS})
    tenfold_uses_flags_of(${t} GTest::gtest test)
    if(test)
      string(APPEND kind _test)
      list(APPEND libs GTest::gtest)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    if(TARGET PkgConfig::SDL2)
      tenfold_uses_flags_of(${t} PkgConfig::SDL2 sdl)
      if(sdl)
        string(APPEND kind _sdl)
        list(APPEND libs PkgConfig::SDL2)
      endif()
    endif()
    # The fuzz targets' coverage instrumentation must match too (src/ and fuzz/ have it, tests do not).
    get_target_property(options ${t} COMPILE_OPTIONS)
    set(coverage FALSE)
    if(TENFOLD_FUZZ_COVERAGE AND options MATCHES "${TENFOLD_FUZZ_COVERAGE}")
      set(coverage TRUE)
      string(APPEND kind _coverage)
    endif()
    set(owner tenfold_pch_${kind})
    if(NOT TARGET ${owner})
      add_library(${owner} STATIC ${source})
      if(coverage)
        target_compile_options(${owner} PRIVATE ${TENFOLD_FUZZ_COVERAGE})
      endif()
      target_link_libraries(${owner} PRIVATE ${libs})
      target_precompile_headers(${owner} PRIVATE ${headers})
      tenfold_warnings(${owner})
    endif()
    target_precompile_headers(${t} REUSE_FROM ${owner})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tenfold_precompiled_finish)
