# The help window's fit at 144 DPI and a second launch, under wine.
add_test(NAME win_desktop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop.sh)
pimbrel_wine_env(win_desktop
  PIMBREL_EXE=${CMAKE_BINARY_DIR}/Pimbrel/pimbrel.exe WINE_RUN=${WINE_RUN} E2E_LIB=${PIMBREL_TESTS}/e2e/lib.sh)
# It restarts wineserver on its own display and changes the prefix's DPI meanwhile.
set_tests_properties(win_desktop PROPERTIES RUN_SERIAL ON TIMEOUT 120)
