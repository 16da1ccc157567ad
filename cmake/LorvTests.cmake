# How a GoogleTest program joins CTest: as one entry, or as a few shards that
# each run their share of its cases. A process per case would start the program
# (and under Wine, a wineserver and an Xvfb) hundreds of times over.
#
#   lorv_add_gtest(NAME <name> TARGET <test program target> [ARGS <arg>...]
#                  [SHARDS <n>] [TIMEOUT <seconds>] [ENVIRONMENT <var=value>...]
#                  [WINE] [LAUNCHER <command>...] [DEPENDS <target>...])
#
# SHARDS n registers <name>.1 ... <name>.n (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX);
# `ctest -R <name>` runs them all, and one case alone is
# `<program> --gtest_filter=Suite.Case`.
# WINE runs the program under scripts/wine-run.sh, each entry in a Wine prefix of
# its own (wine-prefixes/<entry> in the build tree, copied from one template), so
# the Wine entries run side by side. LAUNCHER is a command that runs the rest as
# its arguments (tests/wine/private_mounts.sh). DEPENDS: programs the test starts.
#
# Each entry writes its cases to test-results/<entry>.xml, from which
# scripts/test.sh counts the cases passed, failed and skipped (GTEST_SKIP).
set(LORV_TEST_RESULTS ${CMAKE_BINARY_DIR}/test-results)
set(LORV_WINE_RUN ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh)

function(lorv_add_gtest)
  cmake_parse_arguments(PARSE_ARGV 0 T "WINE" "NAME;TARGET;SHARDS;TIMEOUT"
                        "ARGS;ENVIRONMENT;LAUNCHER;DEPENDS")
  if(NOT T_NAME OR NOT T_TARGET)
    message(FATAL_ERROR "lorv_add_gtest: NAME and TARGET are needed")
  endif()
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lorv_add_gtest(${T_NAME}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  if(T_DEPENDS)
    add_dependencies(${T_TARGET} ${T_DEPENDS})
  endif()
  set(command $<TARGET_FILE:${T_TARGET}> ${T_ARGS})
  if(T_WINE)
    set(command ${LORV_WINE_RUN} wine ${command})
    # Below it, wine-run.sh's own limit (600 s) stops a hung run and cleans up.
    set(timeout 900)
    # The program is a Windows one: it is handed the path on drive Z:.
    set(results Z:${LORV_TEST_RESULTS})
  else()
    set(timeout 300)
    set(results ${LORV_TEST_RESULTS})
  endif()
  if(T_TIMEOUT)
    set(timeout ${T_TIMEOUT})
  endif()
  file(MAKE_DIRECTORY ${LORV_TEST_RESULTS})

  foreach(shard RANGE 1 ${T_SHARDS})
    if(T_SHARDS EQUAL 1)
      set(entry ${T_NAME})
    else()
      set(entry ${T_NAME}.${shard})
    endif()
    add_test(NAME ${entry} COMMAND ${T_LAUNCHER} ${command})
    set(env ${T_ENVIRONMENT} GTEST_OUTPUT=xml:${results}/${entry}.xml)
    if(T_SHARDS GREATER 1)
      math(EXPR index "${shard} - 1")
      list(APPEND env GTEST_TOTAL_SHARDS=${T_SHARDS} GTEST_SHARD_INDEX=${index})
    endif()
    if(T_WINE)
      list(APPEND env LORV_WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefixes/${entry})
    endif()
    set_tests_properties(${entry} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${env}")
    if(T_WINE)
      set_property(TEST ${entry} APPEND PROPERTY LABELS wine)
    endif()
  endforeach()
endfunction()
