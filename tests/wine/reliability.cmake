# Hostile menu folders for the launcher, save faults for the editor.
if(TARGET lorvane)
  add_executable(wine_hostile_tests hostile_test.cpp)
  target_link_libraries(wine_hostile_tests PRIVATE wine_harness psapi)
  add_dependencies(wine_hostile_tests lorvane)
  add_test(NAME wine_hostile
           COMMAND ${wine_run} wine $<TARGET_FILE:wine_hostile_tests> --lorvane=$<TARGET_FILE:lorvane>)
  set_tests_properties(wine_hostile PROPERTIES TIMEOUT 900)
endif()

if(TARGET lorvedit)
  add_executable(wine_save_fault_tests save_faults_test.cpp)
  target_link_libraries(wine_save_fault_tests PRIVATE wine_harness menu)
  add_dependencies(wine_save_fault_tests lorvedit)
  add_test(NAME wine_save_faults
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/private_mounts.sh
                   ${wine_run} wine $<TARGET_FILE:wine_save_fault_tests> --lorvane=$<TARGET_FILE:lorvane>)
  set_tests_properties(wine_save_faults PROPERTIES TIMEOUT 900
                       ENVIRONMENT "LORV_LORVEDIT=$<TARGET_FILE:lorvedit>")
endif()
