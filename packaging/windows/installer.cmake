# The installer, Pimbrel-<version>-win64-setup.exe: CPack's NSIS generator
# (Debian's makensis) packs the deployed folder as it is, with the script
# NSIS.template.in of this folder. Included by packaging/CMakeLists.txt.
find_program(PIMBREL_MAKENSIS makensis)
if(NOT PIMBREL_MAKENSIS)
  message(FATAL_ERROR "makensis not found; install Debian's nsis")
endif()

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Pimbrel)
set(CPACK_PACKAGE_VENDOR Pimbrel)
set(setup_name Pimbrel-${PROJECT_VERSION}-win64-setup)
set(CPACK_PACKAGE_FILE_NAME ${setup_name})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Pimbrel)
# The deployed folder, already stripped, rather than the install rules.
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES "${PIMBREL_DEPLOY_DIR};.")
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_NSIS_EXECUTABLE ${PIMBREL_MAKENSIS})
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_LIST_DIR}/pimbrel.ico)
set(CPACK_NSIS_URL_INFO_ABOUT https://pimbrel.app)
include(CPack)

set(setup ${CMAKE_BINARY_DIR}/${setup_name}.exe)
add_custom_command(OUTPUT ${setup}
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -B ${CMAKE_BINARY_DIR} >/dev/null
  # CPack leaves an unchanged package with its old time, which would rebuild it every time.
  COMMAND ${CMAKE_COMMAND} -E touch ${setup}
  DEPENDS ${CMAKE_BINARY_DIR}/Pimbrel-${PROJECT_VERSION}-win64.zip
    ${CMAKE_CURRENT_LIST_DIR}/NSIS.template.in ${CMAKE_CURRENT_LIST_DIR}/installer.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Building ${setup}")
add_custom_target(pimbrel_installer ALL DEPENDS ${setup})
add_dependencies(pimbrel_installer pimbrel_deploy)
