# What decides whether the running dial gets a taskbar button.
add_executable(window_styles window_styles.cpp)
target_link_options(window_styles PRIVATE -static)

# The help window's fit at 144 DPI, a second launch, and the dial's taskbar
# styles after an on-top change, under wine.
add_test(NAME win_desktop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop.sh)
pimbrel_wine_env(win_desktop
  PIMBREL_EXE=${CMAKE_BINARY_DIR}/Pimbrel/pimbrel.exe WINE_RUN=${WINE_RUN} E2E_LIB=${PIMBREL_TESTS}/e2e/lib.sh
  WINDOW_STYLES=$<TARGET_FILE:window_styles>)
# It restarts wineserver on its own display and changes the prefix's DPI meanwhile.
set_tests_properties(win_desktop PROPERTIES RUN_SERIAL ON TIMEOUT 120)
