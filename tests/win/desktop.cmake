# What decides whether the running dial gets a taskbar button.
add_executable(window_styles window_styles.cpp)
target_link_options(window_styles PRIVATE -static)
# The DPI awareness the running dial's process has.
add_executable(dpi_awareness dpi_awareness.cpp)
target_link_options(dpi_awareness PRIVATE -static)

# The dial's awareness and size at 144 DPI, the help window's fit there, a second launch, and the dial's taskbar
# styles after an on-top change, under wine.
add_test(NAME win_desktop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop.sh)
pimbrel_wine_env(win_desktop
  PIMBREL_EXE=${CMAKE_BINARY_DIR}/Pimbrel/pimbrel.exe WINE_RUN=${WINE_RUN} E2E_LIB=${PIMBREL_TESTS}/e2e/lib.sh
  WINDOW_STYLES=$<TARGET_FILE:window_styles> DPI_AWARENESS=$<TARGET_FILE:dpi_awareness>)
# It restarts wineserver on its own display and changes the prefix's DPI meanwhile.
set_tests_properties(win_desktop PROPERTIES RUN_SERIAL ON TIMEOUT 120)
