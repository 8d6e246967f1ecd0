# Precompiled headers for the targets that use Qt: Qt's widget headers, the
# JSON library and the standard library parse once per build, not once per
# file. Each set is precompiled in a holder target of its own, and the other
# targets reuse it (they share its flags, as GCC requires).
option(PIMBREL_PCH "Precompile the Qt, JSON and standard headers" ON)

set(PIMBREL_STD_HEADERS
  <algorithm> <array> <chrono> <cmath> <filesystem> <functional> <memory> <optional> <string>
  <string_view> <utility> <vector>)
set(PIMBREL_QT_HEADERS
  <QAction> <QApplication> <QGuiApplication> <QImage> <QKeyEvent> <QMenu> <QObject> <QPainter> <QScreen>
  <QString> <QTimer> <QWidget>)

# pimbrel_pch_holder(name headers... [LIBRARIES libs...]): a target that only
# precompiles `headers`, built with the flags of `libs`.
function(pimbrel_pch_holder name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Holds the precompiled headers that other targets reuse.\n")
  endif()
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS})
endfunction()

if(PIMBREL_PCH)
  if(CCACHE)
    # ccache caches the users of a precompiled header only with these.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  endif()
  pimbrel_pch_holder(pimbrel_qt_pch ${PIMBREL_STD_HEADERS} ${PIMBREL_QT_HEADERS} <nlohmann/json.hpp>
    LIBRARIES Qt6::Widgets nlohmann_json::nlohmann_json)
endif()

# pimbrel_use_pch(target holder): `target` reuses the headers of `holder`.
function(pimbrel_use_pch target holder)
  if(PIMBREL_PCH)
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()

# pimbrel_use_qt_pch(target): a Qt target reuses the Qt headers.
function(pimbrel_use_qt_pch target)
  pimbrel_use_pch(${target} pimbrel_qt_pch)
endfunction()
