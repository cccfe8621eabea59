# Runs a generator into an empty folder and compares every file it writes, byte for byte, with the
# committed file of the same name.
#   cmake -DOUTPUT=<folder the command writes into> -DREFERENCE=<folder of the committed files>
#         -P checkGenerated.cmake <command> <arguments>...

set(_command "")
set(_take OFF)
math(EXPR _last "${CMAKE_ARGC} - 1")
foreach(_i RANGE ${_last})
  if(_take)
    list(APPEND _command "${CMAKE_ARGV${_i}}")
  elseif(CMAKE_ARGV${_i} MATCHES "checkGenerated\\.cmake$")
    set(_take ON)
  endif()
endforeach()
if(NOT _command OR NOT OUTPUT OR NOT REFERENCE)
  message(FATAL_ERROR "usage: cmake -DOUTPUT=<folder> -DREFERENCE=<folder> -P checkGenerated.cmake <command>...")
endif()

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND ${_command} RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "The generator failed (${_result}): ${_command}")
endif()

file(GLOB _generated RELATIVE "${OUTPUT}" "${OUTPUT}/*")
if(NOT _generated)
  message(FATAL_ERROR "The generator wrote nothing into ${OUTPUT}")
endif()
set(_differing "")
# Equal SHA-256 sums stand for equal bytes; hashing in this process is much quicker than starting a
# comparing process per file.
foreach(_name ${_generated})
  set(_committed "")
  if(EXISTS "${REFERENCE}/${_name}")
    file(SHA256 "${REFERENCE}/${_name}" _committed)
  endif()
  file(SHA256 "${OUTPUT}/${_name}" _fresh)
  if(NOT _fresh STREQUAL _committed)
    list(APPEND _differing "${_name}")
  endif()
endforeach()
if(_differing)
  list(JOIN _differing "\n  " _list)
  message(FATAL_ERROR "Committed files in ${REFERENCE} differ from what the generator makes now "
                      "(or are missing); the fresh ones are in ${OUTPUT}:\n  ${_list}\n"
                      "Regenerate them, or mend the generator.")
endif()
list(LENGTH _generated _count)
message(STATUS "${_count} files in ${REFERENCE} are as the generator makes them")
