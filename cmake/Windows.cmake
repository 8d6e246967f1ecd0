# Cross build for 64-bit Windows with MinGW-w64 (see README, "Windows").
# Included from the top level when the target is Windows and the host is not.

# Debian's nlohmann-json target puts /usr/include on the include path, which
# would pull the host's C library headers into the cross build. Copy the
# nlohmann headers alone into a folder of their own instead.
find_path(PIMBREL_NLOHMANN_ROOT nlohmann/json.hpp
  PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PIMBREL_NLOHMANN_ROOT)
  message(FATAL_ERROR "nlohmann/json.hpp not found; install nlohmann-json3-dev")
endif()
set(PIMBREL_NLOHMANN_INCLUDE ${CMAKE_BINARY_DIR}/nlohmann-include)
file(COPY ${PIMBREL_NLOHMANN_ROOT}/nlohmann DESTINATION ${PIMBREL_NLOHMANN_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${PIMBREL_NLOHMANN_INCLUDE})

# Debug information for the program's own code too; the deploy step moves it
# into the debug zip, so that a crash address from a user can be read.
string(APPEND CMAKE_CXX_FLAGS_RELEASE " -g")

# The host's moc, rcc and uic of the same Qt version drive the cross build.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Prefix of the host Qt tools")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH
    OUTPUT_VARIABLE PIMBREL_HOST_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(QT_HOST_PATH_CMAKE_DIR ${QT_HOST_PATH}/lib/${PIMBREL_HOST_MULTIARCH}/cmake
    CACHE PATH "CMake folder of the host Qt tools")
endif()

# Deploys a folder that runs on a Windows machine with nothing installed,
# stripped, and zips it; the debug information goes into a zip of its own
# (packaging/windows/deploy.cmake). Then builds the installer from the same
# folder (packaging/windows/installer.cmake).
function(pimbrel_windows_deploy target)
  get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
  set(deploy_dir ${CMAKE_BINARY_DIR}/Pimbrel)
  set(debug_dir ${CMAKE_BINARY_DIR}/debug/Pimbrel)
  set(zip ${CMAKE_BINARY_DIR}/Pimbrel-${PROJECT_VERSION}-win64.zip)
  set(debug_zip ${CMAKE_BINARY_DIR}/Pimbrel-${PROJECT_VERSION}-win64-debug.zip)
  set(runtime_dlls)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
      # libwinpthread lives in the MinGW sysroot rather than beside the compiler.
      find_file(path_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH)
      set(path ${path_${dll}})
    endif()
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "MinGW runtime ${dll} not found")
    endif()
    list(APPEND runtime_dlls ${path})
  endforeach()

  # The notices cover the runtime DLLs and the static runtime linked into
  # every binary (the MinGW-w64 CRT and libgcc).
  set(static_runtime)
  foreach(lib libmingwex.a libgcc.a)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${lib}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND static_runtime ${path})
  endforeach()
  set(packaging ${CMAKE_SOURCE_DIR}/packaging)
  include(${packaging}/notices/notices.cmake)
  set(notices ${CMAKE_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
  pimbrel_notices(${notices} windows ${PROJECT_VERSION} ${qt_prefix} ${runtime_dlls} ${static_runtime})
  set(qt_build_files ${packaging}/windows/qt-build/build-qt-mingw.sh ${packaging}/windows/qt-build/mingw64-posix.cmake)
  set(top_files $<TARGET_FILE:${target}> ${runtime_dlls} ${notices}
    ${qt_prefix}/bin/Qt6Core.dll ${qt_prefix}/bin/Qt6Gui.dll ${qt_prefix}/bin/Qt6Widgets.dll)
  set(platform_plugin ${qt_prefix}/plugins/platforms/qwindows.dll)
  set(style_plugin ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll)
  file(GLOB assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set(script ${packaging}/windows/deploy.cmake)
  add_custom_command(OUTPUT ${zip} ${debug_zip}
    COMMAND ${CMAKE_COMMAND} "-DDEPLOY_DIR=${deploy_dir}" "-DDEBUG_DIR=${debug_dir}"
      "-DTOP_FILES=${top_files}" "-DPLATFORM_PLUGIN=${platform_plugin}" "-DSTYLE_PLUGIN=${style_plugin}"
      "-DASSETS_DIR=${CMAKE_SOURCE_DIR}/assets" "-DQT_BUILD_FILES=${qt_build_files}"
      "-DOBJCOPY=${CMAKE_OBJCOPY}" "-DZIP=${zip}" "-DDEBUG_ZIP=${debug_zip}"
      "-DSIGN=${CMAKE_SOURCE_DIR}/scripts/sign-windows.sh" -P ${script}
    DEPENDS ${target} ${assets} ${notices} ${qt_build_files} ${script} ${PIMBREL_SOURCE_DATE_FILE}
    COMMENT "Deploying ${deploy_dir}, ${zip} and its debug zip"
    VERBATIM)
  add_custom_target(pimbrel_deploy ALL DEPENDS ${zip} ${debug_zip})
  # ld stamps the exe with SOURCE_DATE_EPOCH: a new one links it again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PIMBREL_SOURCE_DATE_FILE})
  set(PIMBREL_DEPLOY_DIR ${deploy_dir} PARENT_SCOPE)
endfunction()
