# pimbrel_notices(OUTPUT KIND ARG...): writes the notices with
# make_notices.py (see there for KIND and its arguments) when CMake
# configures, and again whenever one of the files it read changes.
function(pimbrel_notices output kind)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_notices.py)
  execute_process(COMMAND /usr/bin/python3 ${script} ${kind} ${output} ${ARGN}
    OUTPUT_VARIABLE inputs RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not write ${output}")
  endif()
  string(REPLACE "\n" ";" inputs "${inputs}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script} ${inputs})
endfunction()
