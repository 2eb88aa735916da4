# libFuzzer targets (clang only). The game's libraries and the fuzz targets are compiled with libFuzzer's
# coverage instrumentation (src/ and fuzz/ add it) and AddressSanitizer + UndefinedBehaviorSanitizer, so
# the libraries the fuzz targets link are watched too; only the fuzz targets link libFuzzer itself
# (fuzz/CMakeLists.txt). The fuzz preset builds them alone at -O1; the test preset builds them beside the
# tests from the same sanitized libraries, so the game is compiled once for both.
if(TENFOLD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TENFOLD_FUZZ needs clang (libFuzzer); use the fuzz or test preset")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The coverage instrumentation, for the folders whose code the fuzz targets run (the tests' own code
# needs none). The fuzz preset takes libFuzzer's whole set. The test build, whose suite runs the same
# code, counts edges only: the comparison and indirect-call hooks would make the game run some 60 %
# slower in every test, for a fuzz run of seconds that gains little from them.
if(TENFOLD_SANITIZE)
  set(TENFOLD_FUZZ_COVERAGE -fsanitize-coverage=inline-8bit-counters,pc-table)
else()
  set(TENFOLD_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
endif()
macro(tenfold_fuzz_coverage)
  if(TENFOLD_FUZZ)
    add_compile_options(${TENFOLD_FUZZ_COVERAGE})
  endif()
endmacro()
