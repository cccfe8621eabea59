# One static library per source folder; every .cpp of the folder belongs to it.
function(vantrel_library name)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One test program per test source file, so a folder's tests build and run independently.
# Tests that open a window carry "GL" in their file name; they get the Xvfb display from the support library.
function(vantrel_tests folder)
  file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  foreach(_src ${_tests})
    get_filename_component(_stem ${_src} NAME_WE)
    set(_target "${folder}_${_stem}")
    add_executable(${_target} ${_src})
    target_link_libraries(${_target} PRIVATE ${ARGN} testsupport GTest::gtest GTest::gtest_main)
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      TIMEOUT 300
      ENVIRONMENT "VANTREL_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endforeach()
endfunction()
