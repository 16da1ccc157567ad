# Hostile menu folders for the launcher, save faults for the editor.
if(TARGET lorvane)
  add_executable(wine_hostile_tests hostile_test.cpp)
  target_link_libraries(wine_hostile_tests PRIVATE wine_harness psapi)
  lorv_add_gtest(NAME wine_hostile TARGET wine_hostile_tests WINE DEPENDS lorvane
                 ARGS --lorvane=$<TARGET_FILE:lorvane>)
endif()

if(TARGET lorvedit)
  add_executable(wine_save_fault_tests save_faults_test.cpp)
  target_link_libraries(wine_save_fault_tests PRIVATE wine_harness menu)
  lorv_add_gtest(NAME wine_save_faults TARGET wine_save_fault_tests WINE DEPENDS lorvedit
                 LAUNCHER bash ${CMAKE_CURRENT_SOURCE_DIR}/private_mounts.sh
                 ARGS --lorvane=$<TARGET_FILE:lorvane> ENVIRONMENT LORV_LORVEDIT=$<TARGET_FILE:lorvedit>)
endif()
