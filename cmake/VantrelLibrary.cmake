# Library folders. Each folder builds one static library named after its path ("foundation/io" is
# foundation_io) whose folder is a public include directory: a file sees the headers of its own library
# and of the libraries it links, so the compiler refuses any other include. The one exception is an
# interface of a later folder (I<Name>.h with no source, see tools/check_layering.py), which a lower
# library may use without linking upward: each folder's interfaces are linked into a folder of their
# own in the build tree, build/interfaces/<folder>, on the private include path of every earlier
# library and of the tests, fuzz targets and programs that link that library directly.
# tools/check_layering.py checks which includes and link edges are allowed. Headers private to one
# library live in its internal/ folder, which is on no other library's include path.

function(vantrel_target_name folder out)
  string(REPLACE "/" "_" _name "${folder}")
  set(${out} ${_name} PARENT_SCOPE)
endfunction()

# Records the folder order and which folders are present, and makes each present folder's interface
# home. A home holds links, not forwarding headers: an interface's own includes are then looked up from
# there, so they too must be interfaces or headers of what the including library links.
function(vantrel_declare_folders)
  set(_present "")
  foreach(_folder ${ARGN})
    if(EXISTS "${CMAKE_SOURCE_DIR}/${_folder}/CMakeLists.txt")
      list(APPEND _present ${_folder})
      vantrel_interface_home(${_folder})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY VANTREL_FOLDER_ORDER ${ARGN})
  set_property(GLOBAL PROPERTY VANTREL_PRESENT_FOLDERS ${_present})
  set(VANTREL_PRESENT_FOLDERS ${_present} PARENT_SCOPE)
endfunction()

function(vantrel_interface_home folder)
  set(_home "${CMAKE_BINARY_DIR}/interfaces/${folder}")
  file(MAKE_DIRECTORY "${_home}")
  file(GLOB _headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/I*.h")
  set(_links "")
  foreach(_header ${_headers})
    get_filename_component(_stem ${_header} NAME_WE)
    if(_stem MATCHES "^I[A-Z]" AND NOT EXISTS "${CMAKE_SOURCE_DIR}/${folder}/${_stem}.cpp")
      file(CREATE_LINK "${_header}" "${_home}/${_stem}.h" SYMBOLIC)
      list(APPEND _links "${_home}/${_stem}.h")
    endif()
  endforeach()
  # A header that is no longer an interface must not stay reachable.
  file(GLOB _old "${_home}/*.h")
  foreach(_file ${_old})
    if(NOT _file IN_LIST _links)
      file(REMOVE "${_file}")
    endif()
  endforeach()
endfunction()

# The interface homes of the folders after the given one.
function(vantrel_later_interface_homes folder out)
  get_property(_present GLOBAL PROPERTY VANTREL_PRESENT_FOLDERS)
  list(FIND _present ${folder} _rank)
  list(SUBLIST _present ${_rank} -1 _later)
  list(REMOVE_AT _later 0)
  list(TRANSFORM _later PREPEND "${CMAKE_BINARY_DIR}/interfaces/")
  set(${out} ${_later} PARENT_SCOPE)
endfunction()

# vantrel_library(LINKS <targets>...) in a library folder's CMakeLists.txt.
function(vantrel_library)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(RELATIVE_PATH _folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  vantrel_target_name(${_folder} _name)
  vantrel_later_interface_homes(${_folder} _homes)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(_sources)
    add_library(${_name} STATIC ${_sources})
    target_link_libraries(${_name} PUBLIC ${ARG_LINKS})
    target_include_directories(${_name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_include_directories(${_name} PRIVATE ${_homes})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/internal")
      target_include_directories(${_name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/internal")
    endif()
  else()
    add_library(${_name} INTERFACE)
    target_link_libraries(${_name} INTERFACE ${ARG_LINKS})
    target_include_directories(${_name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}" ${_homes})
  endif()
  set_property(TARGET ${_name} PROPERTY VANTREL_INTERFACE_HOMES ${_homes})
  set_property(GLOBAL APPEND PROPERTY VANTREL_LIBRARIES ${_name})
  set_property(GLOBAL PROPERTY VANTREL_FOLDER_OF_${_name} ${_folder})
  vantrel_header_checks(${_name} ${_folder})
endfunction()

# Every public header must compile on its own with what its library gives its users: one generated
# source per header, an object library per library. Only the compiling matters (nothing runs), so the
# checks leave out the sanitizers, optimisation and debug information. Even so they were over a
# quarter of the test build's work, so they are built on request only: `make headers`.
function(vantrel_header_checks library folder)
  if(NOT VANTREL_TESTS)
    return()
  endif()
  file(GLOB _headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h")
  set(_checks "")
  foreach(_header ${_headers})
    get_filename_component(_stem ${_header} NAME_WE)
    set(_check "${CMAKE_BINARY_DIR}/headercheck/${folder}/${_stem}.cpp")
    file(CONFIGURE OUTPUT "${_check}" CONTENT "#include \"${_header}\"\n#include \"${_header}\"\n")
    list(APPEND _checks "${_check}")
  endforeach()
  if(_checks)
    add_library(${library}_header_checks OBJECT EXCLUDE_FROM_ALL ${_checks})
    set_target_properties(${library}_header_checks PROPERTIES UNITY_BUILD OFF)
    get_target_property(_options ${library}_header_checks COMPILE_OPTIONS)
    if(_options)
      list(FILTER _options EXCLUDE REGEX "sanitize|^-O|^-g[0-9]?$|^-fno-omit-frame-pointer$")
      # -g0 also overrides the build type's -g.
      set_target_properties(${library}_header_checks PROPERTIES COMPILE_OPTIONS "${_options};-g0")
    endif()
    vantrel_link_with_interfaces(${library}_header_checks PRIVATE ${library})
    set_property(GLOBAL APPEND PROPERTY VANTREL_HEADER_CHECKS ${library}_header_checks)
  endif()
endfunction()

# vantrel_link_with_interfaces(<target> PRIVATE|PUBLIC <targets>...) links a program, test or tool to
# the given targets and lets it see the later folders' interfaces as the libraries among them do, since
# their public headers may include them. A tool library that links PUBLIC passes them on to its users.
function(vantrel_link_with_interfaces target scope)
  target_link_libraries(${target} ${scope} ${ARGN})
  foreach(_link ${ARGN})
    if(TARGET ${_link})
      get_property(_homes TARGET ${_link} PROPERTY VANTREL_INTERFACE_HOMES)
      target_include_directories(${target} ${scope} ${_homes})
    endif()
  endforeach()
endfunction()

# Test programs know the source tree and the folder for pictures (tests/support) and carry their
# sanitizer settings (tests/support/program/sanitizerOptions.cpp), so they need no environment.
# vantrel_tests(LINKS <targets>... [LABELS <labels>...] [SHARDS <n>] [GL_SHARDS <n>]
# [GL_SHARD_FILTERS <gtest filter>...] [GL_LAUNCHER <command>...]) in tests/<folder>/CMakeLists.txt.
# The *Test.cpp files of the folder make one program that CTest runs as one test named after the
# folder (foundation/geo: foundation_geo), or as n tests <name>.1 to <name>.n that each run a share
# of its cases, for a program long enough to hold up a parallel run. Starting a sanitizer process
# costs far more than most cases, so cases share their process. The *GLTest.cpp files make a second
# program that runs as one test <name>_gl in one X server (label gl), or as n tests <name>_gl.1 to
# <name>_gl.n, each with an X server of its own; GL_SHARD_FILTERS shares the cases out by gtest
# filters instead, one a shard, so that a shard holds whole groups of cases (areas) in their order.
# Label "threads" marks the
# tests that also run under ThreadSanitizer. GL_LAUNCHER is a command the OpenGL program runs
# under (a network namespace of its own, say). Each test writes its cases' results, failures and
# recorded figures to build/<build>/test-results/<test>.xml.
# A test's time limit is a deadline against a hang, never a measure of speed: the slowest test
# program but the program test takes about 100 s quiet (map2d_gl), and a 2-core machine beside four
# busy processes a core, running the suite two at a time, gives it a tenth of a core or less.
set(VANTREL_TEST_DEADLINE 1800)
function(vantrel_tests)
  cmake_parse_arguments(ARG "" "SHARDS;GL_SHARDS" "LINKS;LABELS;GL_LAUNCHER;GL_SHARD_FILTERS" ${ARGN})
  file(RELATIVE_PATH _folder "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  vantrel_target_name(${_folder} _name)
  file(GLOB _all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  file(GLOB _gl CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*GLTest.cpp")
  set(_logic ${_all})
  if(_gl)
    list(REMOVE_ITEM _logic ${_gl})
  endif()
  if(_logic)
    vantrel_test_program(${_name}_tests "${_folder}" "${_logic}" "${ARG_LINKS}")
    vantrel_add_test_program(${_name} ${_name}_tests "${ARG_SHARDS}" "${ARG_LABELS}" ${VANTREL_TEST_DEADLINE})
    if("threads" IN_LIST ARG_LABELS)
      set_property(GLOBAL APPEND PROPERTY VANTREL_THREAD_TEST_PROGRAMS ${_name}_tests)
    endif()
  endif()
  if(_gl)
    vantrel_test_program(${_name}_gl_tests "${_folder}" "${_gl}" "${ARG_LINKS}")
    target_compile_definitions(${_name}_gl_tests PRIVATE VANTREL_GL_TEST_PROGRAM)
    # Only the logic program runs under ThreadSanitizer, so the OpenGL program keeps label gl alone.
    if(ARG_GL_SHARD_FILTERS)
      vantrel_add_filtered_test_program(${_name}_gl ${_name}_gl_tests "${ARG_GL_SHARD_FILTERS}" gl ${VANTREL_TEST_DEADLINE} ${ARG_GL_LAUNCHER})
    else()
      vantrel_add_test_program(${_name}_gl ${_name}_gl_tests "${ARG_GL_SHARDS}" gl ${VANTREL_TEST_DEADLINE} ${ARG_GL_LAUNCHER})
    endif()
  endif()
endfunction()

# The command line that runs a test program: the program itself, or the program under the launcher
# given after it (a command and its words).
function(vantrel_test_command out program)
  if(ARGN)
    set(${out} ${ARGN} "$<TARGET_FILE:${program}>" PARENT_SCOPE)
  else()
    set(${out} ${program} PARENT_SCOPE)
  endif()
endfunction()

# The CTest tests <name>.1 to <name>.n of a test program, one a gtest filter: each runs the cases its
# filter selects, in the program's order. The filters must select every case exactly once (a last
# filter "*-<the others>" takes what the others leave).
function(vantrel_add_filtered_test_program name program filters labels timeout)
  set(_results "${CMAKE_BINARY_DIR}/test-results")
  vantrel_test_command(_command ${program} ${ARGN})
  set(_shard 0)
  foreach(_filter ${filters})
    math(EXPR _shard "${_shard} + 1")
    add_test(NAME ${name}.${_shard}
             COMMAND ${_command} --gtest_filter=${_filter} --gtest_output=xml:${_results}/${name}.${_shard}.xml)
    set_tests_properties(${name}.${_shard} PROPERTIES TIMEOUT ${timeout} LABELS "${labels}")
  endforeach()
endfunction()

# The CTest tests of one test program: one, or one per shard (gtest's own sharding by environment).
# A failing test's output names each failed case ("[  FAILED  ] Suite.Case") and shows the case a
# crash or time-out interrupted ("[ RUN      ] Suite.Case" as the last line). Words after the
# time-out are a command the program runs under.
function(vantrel_add_test_program name program shards labels timeout)
  set(_results "${CMAKE_BINARY_DIR}/test-results")
  vantrel_test_command(_command ${program} ${ARGN})
  if(NOT shards OR shards LESS 2)
    add_test(NAME ${name} COMMAND ${_command} --gtest_output=xml:${_results}/${name}.xml)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
    if(labels)
      set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    endif()
    return()
  endif()
  foreach(_shard RANGE 1 ${shards})
    math(EXPR _index "${_shard} - 1")
    add_test(NAME ${name}.${_shard} COMMAND ${_command} --gtest_output=xml:${_results}/${name}.${_shard}.xml)
    set_tests_properties(${name}.${_shard} PROPERTIES TIMEOUT ${timeout}
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${_index}")
    if(labels)
      set_tests_properties(${name}.${_shard} PROPERTIES LABELS "${labels}")
    endif()
  endforeach()
endfunction()

function(vantrel_test_program target folder sources links)
  add_executable(${target} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/program/sanitizerOptions.cpp")
  target_compile_definitions(${target} PRIVATE
                             VANTREL_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  vantrel_link_with_interfaces(${target} PRIVATE ${links} testsupport GTest::gtest GTest::gtest_main)
  # Tests see their library's private headers and the helpers of their own and parent test folders.
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/..")
  if(EXISTS "${CMAKE_SOURCE_DIR}/${folder}/internal")
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/${folder}/internal")
  endif()
  # Under AddressSanitizer the test programs' own code is not instrumented: the libraries they test
  # are, and the runtime still guards every allocation, while instrumenting the test bodies took
  # about a third of their compile time.
  if(VANTREL_SANITIZE STREQUAL "address")
    get_target_property(_options ${target} COMPILE_OPTIONS)
    list(FILTER _options EXCLUDE REGEX "^-f(no-)?sanitize")
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${_options}")
  endif()
endfunction()

# The layering test: link edges and includes only go down the folder order (see the script).
function(vantrel_layering_check)
  get_property(_order GLOBAL PROPERTY VANTREL_FOLDER_ORDER)
  get_property(_libraries GLOBAL PROPERTY VANTREL_LIBRARIES)
  set(_entries "")
  foreach(_lib ${_libraries})
    get_property(_folder GLOBAL PROPERTY VANTREL_FOLDER_OF_${_lib})
    list(APPEND _entries
         "${_lib}\t${_folder}\t$<JOIN:$<TARGET_PROPERTY:${_lib},LINK_LIBRARIES>,|>|$<JOIN:$<TARGET_PROPERTY:${_lib},INTERFACE_LINK_LIBRARIES>,|>")
  endforeach()
  list(JOIN _order " " _orderText)
  list(JOIN _entries "\n" _entriesText)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/layering.txt" CONTENT "${_orderText}\n${_entriesText}\n")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME layering COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/check_layering.py"
           "${CMAKE_BINARY_DIR}/layering.txt" "${CMAKE_SOURCE_DIR}")
  # Unit figures and settings reads only in their homes (see the script).
  add_test(NAME layering_homes COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/check_homes.py"
           "${CMAKE_SOURCE_DIR}")
  add_test(NAME layering_homes_cases COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/check_homes_test.py")
  add_test(NAME layering_cases COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/check_layering_test.py")
  # The top README's layout table in step with the library folders (see the script).
  add_test(NAME layering_readme COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/check_readme_layout.py"
           "${CMAKE_SOURCE_DIR}")
  add_test(NAME layering_readme_cases COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/check_readme_layout_test.py")
  # The rules of how the code is put together that the compiler cannot see (see the script).
  add_test(NAME layering_structure COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/check_structure.py"
           "${CMAKE_SOURCE_DIR}")
  add_test(NAME layering_structure_cases COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/check_structure.py"
           "${CMAKE_SOURCE_DIR}" --cases)
  get_property(_checks GLOBAL PROPERTY VANTREL_HEADER_CHECKS)
  add_custom_target(header_checks DEPENDS ${_checks})

  # The compiler holds the layering too: the bottom library cannot even find a header of a library it
  # does not link, and a data library cannot find a GUI header (the drivers' decoders, a message box).
  # The probes are built only by their tests.
  vantrel_layering_probe(layering_enforced foundation_base IniFile.h)
  if(TARGET sensors_drivers)
    vantrel_layering_probe(layering_enforced_data sensors_drivers CMBox.h)
  endif()
  set_tests_properties(layering layering_homes layering_homes_cases layering_cases layering_readme layering_readme_cases
                       layering_structure layering_structure_cases
                       PROPERTIES LABELS layering)
endfunction()

# A test that builds one source of `library`'s that includes `header` and passes when the compiler
# cannot find the header.
function(vantrel_layering_probe test library header)
  set(_probe "${CMAKE_BINARY_DIR}/layeringprobe/${test}.cpp")
  file(CONFIGURE OUTPUT "${_probe}" CONTENT "#include \"${header}\"\n")
  add_library(${test}_probe OBJECT EXCLUDE_FROM_ALL "${_probe}")
  vantrel_link_with_interfaces(${test}_probe PRIVATE ${library})
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} --build "${CMAKE_BINARY_DIR}" --target ${test}_probe)
  string(REPLACE "." "\\." _pattern "${header}")
  set_tests_properties(${test} PROPERTIES LABELS layering
                       PASS_REGULAR_EXPRESSION "'?${_pattern}'?:? (No such file or directory|file not found)")
endfunction()
