# palvik_generate_schemas(<out-var> OUT <dir> DECLARATIONS <file>...)
# Runs tools/schema_generator.py over the declaration files at build time and sets <out-var> to
# the generated sources. The output list comes from the generator at configure time, so a
# changed declaration re-runs configure; only files whose text changed are rewritten.
function(palvik_generate_schemas out_var)
  cmake_parse_arguments(ARG "" "OUT" "DECLARATIONS" ${ARGN})
  set(generator ${PROJECT_SOURCE_DIR}/tools/schema_generator.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_DECLARATIONS} ${generator})
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${generator} --list-outputs --out ${ARG_OUT} ${ARG_DECLARATIONS}
    OUTPUT_VARIABLE outputs OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Schema declarations do not parse:\n${errors}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${generator} --out ${ARG_OUT} ${ARG_DECLARATIONS}
    DEPENDS ${ARG_DECLARATIONS} ${generator} ${PROJECT_SOURCE_DIR}/tools/declaration_text.py
    COMMENT "Generating API schemas in ${ARG_OUT}"
    VERBATIM)
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
