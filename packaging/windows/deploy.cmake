# Run by the build (cmake -P, see cmake/Windows.cmake): lays out the folder
# Windows users get, moves the debug information of its binaries into a
# folder of its own, and zips both.
#   DEPLOY_DIR, DEBUG_DIR  the two folders, made afresh
#   TOP_FILES              copied to the top of DEPLOY_DIR
#   PLATFORM_PLUGIN, STYLE_PLUGIN, ASSETS_DIR, QT_BUILD_FILES
#   OBJCOPY                MinGW's objcopy
#   SIGN                   signs a file in place when the maintainer has a
#                          certificate (scripts/sign-windows.sh)
#   ZIP, DEBUG_ZIP         the archives, written beside the two folders

file(REMOVE_RECURSE ${DEPLOY_DIR} ${DEBUG_DIR})
file(COPY ${TOP_FILES} DESTINATION ${DEPLOY_DIR})
file(COPY ${PLATFORM_PLUGIN} DESTINATION ${DEPLOY_DIR}/platforms)
file(COPY ${STYLE_PLUGIN} DESTINATION ${DEPLOY_DIR}/styles)
file(COPY ${ASSETS_DIR}/ DESTINATION ${DEPLOY_DIR}/assets)
file(COPY ${QT_BUILD_FILES} DESTINATION ${DEPLOY_DIR}/qt-build)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "failed: ${ARGN}")
  endif()
endfunction()

# A debugger finds NAME.debug beside NAME by the link the stripped binary
# keeps, so unpacking the debug zip over the program folder is enough.
file(GLOB_RECURSE binaries RELATIVE ${DEPLOY_DIR} ${DEPLOY_DIR}/*.exe ${DEPLOY_DIR}/*.dll)
foreach(binary IN LISTS binaries)
  set(debug ${DEBUG_DIR}/${binary}.debug)
  get_filename_component(debug_folder ${debug} DIRECTORY)
  file(MAKE_DIRECTORY ${debug_folder})
  run(${OBJCOPY} --only-keep-debug ${DEPLOY_DIR}/${binary} ${debug})
  run(${OBJCOPY} --strip-all ${DEPLOY_DIR}/${binary})
  run(${OBJCOPY} --add-gnu-debuglink=${debug} ${DEPLOY_DIR}/${binary})
endforeach()

# Signed last: stripping would break the signature.
run(${SIGN} ${DEPLOY_DIR}/pimbrel.exe)

# A zip entry's DOS time is local time: the same in every time zone.
set(ENV{TZ} UTC)
foreach(pair "${DEPLOY_DIR};${ZIP}" "${DEBUG_DIR};${DEBUG_ZIP}")
  list(GET pair 0 folder)
  list(GET pair 1 zip)
  get_filename_component(parent ${folder} DIRECTORY)
  get_filename_component(name ${folder} NAME)
  file(REMOVE ${zip})
  # The files by name, not in the order the folder lists them, and each with
  # the time of SOURCE_DATE_EPOCH: the same folder makes the same zip.
  file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${parent} ${folder}/*)
  list(SORT entries)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${entries}
    WORKING_DIRECTORY ${parent} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not write ${zip}")
  endif()
endforeach()
