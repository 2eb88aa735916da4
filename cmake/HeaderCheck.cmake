# Each header compiles on its own. The test build precompiles the common headers and compiles sources
# in batches, so a header that forgets an include still compiles there whenever an earlier include
# brought the name in. With TENFOLD_HEADER_CHECK (on in the test preset) every header of a layer gets a
# generated source that includes it alone, twice (the second include checks its guard), compiled with
# the layer's include path and flags but with neither precompiled headers nor batches nor sanitizers,
# and only for syntax (cmake/syntax-only). From nothing it costs about two CPU minutes (some 230
# headers, most of it parsing the third-party headers again); after that only a header whose includes
# changed is checked again. The check is part of the default build: `cmake --build --preset test`.
option(TENFOLD_HEADER_CHECK "Compile every header of the layers on its own" OFF)
if(TENFOLD_HEADER_CHECK)
  add_custom_target(tenfold_header_check ALL)
endif()

# tenfold_header_check(<layer target> <folder under src/>): the folder's headers; its subfolders too,
# except for the engine, whose subfolder sdl/ is a layer of its own.
function(tenfold_header_check target folder)
  if(NOT TENFOLD_HEADER_CHECK)
    return()
  endif()
  if(folder STREQUAL "engine")
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  else()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  endif()
  if(NOT headers)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/header-check/${target})
  set(sources "")
  foreach(header ${headers})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${header})
    string(REPLACE "/" "_" stem ${relative})
    set(source ${dir}/${stem}.cpp)
    set(text "#include \"${relative}\"\n#include \"${relative}\"\n")
    # Written only when it differs, so a new configure recompiles nothing.
    if(EXISTS ${source})
      file(READ ${source} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${source} "${text}")
    endif()
    list(APPEND sources ${source})
  endforeach()
  set(check ${target}_header_check)
  add_library(${check} OBJECT ${sources})
  target_link_libraries(${check} PRIVATE ${target})
  # No sanitizers (the directory's options), no precompiled headers, no batches: the header alone.
  set_target_properties(${check} PROPERTIES COMPILE_OPTIONS "" DISABLE_PRECOMPILE_HEADERS ON UNITY_BUILD OFF
                                            CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/syntax-only)
  tenfold_warnings(${check})
  add_dependencies(tenfold_header_check ${check})
endfunction()
