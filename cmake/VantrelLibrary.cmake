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
# source per header, built with the tests into an object library per library.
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
    add_library(${library}_header_checks OBJECT ${_checks})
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
# vantrel_tests(LINKS <targets>... [LABELS <labels>...]) in tests/<folder>/CMakeLists.txt.
# The *Test.cpp files of the folder make one program whose test cases CTest runs one by one; the
# *GLTest.cpp files make a second program that runs as one test in one X server (label gl).
# Label "threads" marks the tests that also run under ThreadSanitizer.
function(vantrel_tests)
  cmake_parse_arguments(ARG "" "" "LINKS;LABELS" ${ARGN})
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
    # Discovery passes properties on as words, so an empty label list must not be passed at all.
    set(_properties TIMEOUT 120)
    if(ARG_LABELS)
      list(APPEND _properties LABELS ${ARG_LABELS})
    endif()
    gtest_discover_tests(${_name}_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "${_name}." PROPERTIES ${_properties})
    if("threads" IN_LIST ARG_LABELS)
      set_property(GLOBAL APPEND PROPERTY VANTREL_THREAD_TEST_PROGRAMS ${_name}_tests)
    endif()
  endif()
  if(_gl)
    vantrel_test_program(${_name}_gl_tests "${_folder}" "${_gl}" "${ARG_LINKS}")
    add_test(NAME ${_name}_gl COMMAND ${_name}_gl_tests)
    # Only the logic program runs under ThreadSanitizer, so the OpenGL program keeps label gl alone.
    set_tests_properties(${_name}_gl PROPERTIES LABELS gl TIMEOUT 300)
  endif()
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
  get_property(_checks GLOBAL PROPERTY VANTREL_HEADER_CHECKS)
  add_custom_target(header_checks DEPENDS ${_checks})

  # The compiler holds the layering too: the bottom library cannot even find a header of a library it
  # does not link. The probe is built only by its test.
  set(_probe "${CMAKE_BINARY_DIR}/layeringprobe/unlinkedInclude.cpp")
  file(CONFIGURE OUTPUT "${_probe}" CONTENT "#include \"IniFile.h\"\n")
  add_library(layering_probe OBJECT EXCLUDE_FROM_ALL "${_probe}")
  target_link_libraries(layering_probe PRIVATE foundation_base)
  add_test(NAME layering_enforced COMMAND ${CMAKE_COMMAND} --build "${CMAKE_BINARY_DIR}" --target layering_probe)
  set_tests_properties(layering_enforced PROPERTIES
                       PASS_REGULAR_EXPRESSION "'?IniFile\\.h'?:? (No such file or directory|file not found)")
endfunction()
