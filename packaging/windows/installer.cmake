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
# The welcome and finish pages' pictures, one for each common display scale
# (scripts/make-wizard.sh).
set(CPACK_PIMBREL_WIZARD_DIR ${CMAKE_CURRENT_LIST_DIR})
file(GLOB wizard_pictures ${CMAKE_CURRENT_LIST_DIR}/wizard-*.bmp)
set(CPACK_NSIS_URL_INFO_ABOUT https://pimbrel.app)
set(CPACK_PIMBREL_COPYRIGHT "${PIMBREL_COPYRIGHT}")
set(CPACK_PIMBREL_SIGN_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/sign-windows.sh)
# The list of files the setup installs and records, made from the deployed folder.
set(files_nsh ${CMAKE_BINARY_DIR}/pimbrel-files.nsh)
set(CPACK_PIMBREL_FILES_NSH ${files_nsh})
include(CPack)

set(setup ${CMAKE_BINARY_DIR}/${setup_name}.exe)
add_custom_command(OUTPUT ${setup}
  COMMAND ${CMAKE_COMMAND} -DDIR=${PIMBREL_DEPLOY_DIR} -DOUT=${files_nsh}
    -P ${CMAKE_CURRENT_LIST_DIR}/installer-files.cmake
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -B ${CMAKE_BINARY_DIR} >/dev/null
  # CPack leaves an unchanged package with its old time, which would rebuild it every time.
  COMMAND ${CMAKE_COMMAND} -E touch ${setup}
  DEPENDS ${CMAKE_BINARY_DIR}/Pimbrel-${PROJECT_VERSION}-win64.zip
    ${CMAKE_CURRENT_LIST_DIR}/NSIS.template.in ${CMAKE_CURRENT_LIST_DIR}/installer.cmake
    ${wizard_pictures}
    ${CMAKE_CURRENT_LIST_DIR}/installer-files.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Building ${setup}")

# winget's manifests for that setup, laid out as in winget-pkgs. ProductCode
# is the name of the setup's uninstall key.
set(PIMBREL_WINGET_DIR ${CMAKE_BINARY_DIR}/winget/manifests/p/Pimbrel/Pimbrel/${PROJECT_VERSION})
set(winget_version ${PIMBREL_WINGET_DIR}/Pimbrel.Pimbrel.yaml)
add_custom_command(OUTPUT ${winget_version}
  COMMAND ${CMAKE_COMMAND} -DSETUP=${setup} -DVERSION=${PROJECT_VERSION} -DURL=${CPACK_NSIS_URL_INFO_ABOUT}
    -DPUBLISHER=${CPACK_PACKAGE_VENDOR} -DPRODUCT_CODE=Pimbrel "-DCOPYRIGHT=${PIMBREL_COPYRIGHT}"
    -DOUT_DIR=${PIMBREL_WINGET_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/winget.cmake
  DEPENDS ${setup} ${CMAKE_CURRENT_LIST_DIR}/winget.cmake
  COMMENT "Writing the winget manifests into ${PIMBREL_WINGET_DIR}"
  VERBATIM)
add_custom_target(pimbrel_installer ALL DEPENDS ${setup} ${winget_version})
add_dependencies(pimbrel_installer pimbrel_deploy)
