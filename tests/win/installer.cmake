# The setup's upgrade, start at sign-in, running-copy checks and uninstall
# entry under wine, on a display of its own; and its winget manifests.
add_test(NAME win_installer COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/installer.sh)
pimbrel_wine_env(win_installer
  PIMBREL_EXE=${CMAKE_BINARY_DIR}/Pimbrel/pimbrel.exe
  PIMBREL_SETUP=${CMAKE_BINARY_DIR}/Pimbrel-${PROJECT_VERSION}-win64-setup.exe PIMBREL_VERSION=${PROJECT_VERSION}
  PIMBREL_NSI=${CMAKE_BINARY_DIR}/_CPack_Packages/win64/NSIS/project.nsi
  INSTALLER_FILES=${CMAKE_SOURCE_DIR}/packaging/windows/installer-files.cmake)
# It restarts wineserver on its own display and installs into the shared prefix.
set_tests_properties(win_installer PROPERTIES RUN_SERIAL ON TIMEOUT 180)

add_test(NAME win_winget
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/winget_check.py
    ${CMAKE_BINARY_DIR}/winget/manifests/p/Pimbrel/Pimbrel/${PROJECT_VERSION}
    ${CMAKE_BINARY_DIR}/Pimbrel-${PROJECT_VERSION}-win64-setup.exe ${PROJECT_VERSION} "${PIMBREL_COPYRIGHT}")

# Signing with a certificate, a throw-away one made by the test; it installs
# into the shared prefix on a display of its own.
add_test(NAME win_signing COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/signing.sh)
pimbrel_wine_env(win_signing
  PIMBREL_EXE=${CMAKE_BINARY_DIR}/Pimbrel/pimbrel.exe
  PIMBREL_NSI=${CMAKE_BINARY_DIR}/_CPack_Packages/win64/NSIS/project.nsi
  INSTALLER_FILES=${CMAKE_SOURCE_DIR}/packaging/windows/installer-files.cmake
  SIGN=${CMAKE_SOURCE_DIR}/scripts/sign-windows.sh)
set_tests_properties(win_signing PROPERTIES RUN_SERIAL ON TIMEOUT 180)

# An upgrade while another program holds a file of the installed copy, held
# by a small program of its own, and one that fails once files have moved.
add_executable(hold_file hold_file.cpp)
target_compile_options(hold_file PRIVATE ${PIMBREL_WIN_TEST_OPTIONS})
target_link_options(hold_file PRIVATE -static)
add_test(NAME win_installer_held_file COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/held_file.sh)
pimbrel_wine_env(win_installer_held_file
  HOLD_FILE=$<TARGET_FILE:hold_file>
  PIMBREL_SETUP=${CMAKE_BINARY_DIR}/Pimbrel-${PROJECT_VERSION}-win64-setup.exe
  PIMBREL_EXE=${CMAKE_BINARY_DIR}/Pimbrel/pimbrel.exe
  PIMBREL_NSI=${CMAKE_BINARY_DIR}/_CPack_Packages/win64/NSIS/project.nsi
  INSTALLER_FILES=${CMAKE_SOURCE_DIR}/packaging/windows/installer-files.cmake)
# It restarts wineserver on its own display and installs into the shared prefix.
set_tests_properties(win_installer_held_file PROPERTIES RUN_SERIAL ON TIMEOUT 180)
