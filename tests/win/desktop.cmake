# The running dial's DPI awareness and what decides its taskbar button.
add_executable(dial_window dial_window.cpp)
target_link_options(dial_window PRIVATE -static)

# The dial's awareness and size at 144 DPI, the help window's fit there, a second launch, and the dial's taskbar
# styles after an on-top change, under wine.
add_test(NAME win_desktop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop.sh)
pimbrel_wine_env(win_desktop
  PIMBREL_EXE=${CMAKE_BINARY_DIR}/Pimbrel/pimbrel.exe
  DIAL_WINDOW=$<TARGET_FILE:dial_window>)
# It restarts wineserver on its own display and changes the prefix's DPI meanwhile.
set_tests_properties(win_desktop PROPERTIES RUN_SERIAL ON TIMEOUT 120)
