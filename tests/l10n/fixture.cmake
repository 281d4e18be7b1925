# A small catalogue generated from tests/l10n/fixture into the l10n tests, for the kinds of
# message that the real catalogue may not hold yet; and the generator's own test.
set(fixture_dir ${CMAKE_CURRENT_BINARY_DIR}/l10n_fixture)
set(fixture_outputs ${fixture_dir}/fixture_localizations.h)
set(fixture_inputs)
foreach(lang da de en fi nb nn sv)
  list(APPEND fixture_inputs ${CMAKE_CURRENT_SOURCE_DIR}/l10n/fixture/app_${lang}.msg)
  list(APPEND fixture_outputs ${fixture_dir}/fixture_localizations_${lang}.h
    ${fixture_dir}/fixture_localizations_${lang}.cpp)
endforeach()
add_custom_command(OUTPUT ${fixture_outputs}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_l10n.py
    --input-dir ${CMAKE_CURRENT_SOURCE_DIR}/l10n/fixture --output-dir ${fixture_dir}
    --namespace palvik::fixture --basename fixture_localizations --include-prefix ""
  DEPENDS ${fixture_inputs} ${PROJECT_SOURCE_DIR}/tools/gen_l10n.py
  COMMENT "Generating the test catalogue"
  VERBATIM)
target_sources(test_l10n PRIVATE ${fixture_outputs})
target_include_directories(test_l10n PRIVATE ${fixture_dir})

add_test(NAME l10n_generator COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/l10n/gen_l10n_test.py)
