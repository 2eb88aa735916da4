# Every .fbs under src/ is compiled by flatc into build/generated/<stem>_generated.h. The config schemas keep
# the table field names the game uses (Id, LevelMin, ...), which flatc would warn about on every build.
set(TENFOLD_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${TENFOLD_GENERATED_DIR})
function(tenfold_flatbuffers_headers out_var)
  set(headers)
  foreach(schema ${ARGN})
    get_filename_component(stem ${schema} NAME_WE)
    set(header ${TENFOLD_GENERATED_DIR}/${stem}_generated.h)
    add_custom_command(
      OUTPUT ${header}
      # Field names are fixed by the table format (PascalCase), so flatc's naming warnings are noise.
      COMMAND ${FLATC} --cpp --gen-object-api --scoped-enums --no-warnings -o ${TENFOLD_GENERATED_DIR} ${schema}
      DEPENDS ${schema}
      COMMENT "flatc ${stem}.fbs"
      VERBATIM)
    list(APPEND headers ${header})
  endforeach()
  set(${out_var} ${headers} PARENT_SCOPE)
endfunction()
