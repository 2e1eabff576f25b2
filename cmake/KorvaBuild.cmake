# Build speed: a compiler cache when one is installed, and precompiled headers
# shared by the targets. Neither changes what a file means: every source keeps
# its own includes, and a build without ccache, or with KORVA_PCH=OFF, compiles
# the same code.

# ccache, only when it is found. Sloppiness pch_defines and time_macros are
# what ccache needs to cache compiles that use a precompiled header (the
# header is passed with -include, which ccache follows).
find_program(KORVA_CCACHE ccache)
if(KORVA_CCACHE)
    foreach(lang C CXX)
        if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
            set(CMAKE_${lang}_COMPILER_LAUNCHER
                ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${KORVA_CCACHE})
        endif()
    endforeach()
endif()

# Precompiled headers (C++ only: the project has no C sources). A precompiled header is valid only for compiles whose
# macros agree with it, so there is one per family of targets, each made once
# by a small host target and reused by the family (REUSE_FROM):
#   core     Qt Core and the standard library (targets with Qt Core only)
#   widgets  core plus Qt Gui and Widgets (targets that link Qt Widgets)
#   tests    widgets plus GoogleTest (the test executables)
# Each host defines only macros that every member of its family also defines
# (Qt's QT_*_LIB of the modules it links), so the header stays valid for all
# of them. QTest is left out: its header tests QT_TESTCASE_BUILDDIR, which
# differs in each test executable.
option(KORVA_PCH "Precompile the heavy Qt and standard headers" ON)

set(KORVA_PCH_CORE
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstring> <functional> <map>
    <memory> <optional> <stdexcept> <string> <utility> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
    <QRegularExpression> <QString> <QStringList> <QTemporaryDir> <QTextStream> <QVariant>)
set(KORVA_PCH_WIDGETS
    ${KORVA_PCH_CORE}
    <QApplication> <QComboBox> <QHeaderView> <QImage> <QLabel> <QLineEdit> <QPainter>
    <QPlainTextEdit> <QPointer> <QTableView> <QTimer> <QWidget>)
set(KORVA_PCH_TESTS ${KORVA_PCH_WIDGETS} <gtest/gtest.h>)

if(KORVA_PCH)
    set(empty ${CMAKE_BINARY_DIR}/korva_pch_host.cpp)
    if(NOT EXISTS ${empty})
        file(WRITE ${empty} "// Host of a shared precompiled header; compiles to nothing.\n")
    endif()
    add_library(korva_pch_core OBJECT ${empty})
    target_link_libraries(korva_pch_core PRIVATE Qt6::Core)
    target_precompile_headers(korva_pch_core PRIVATE ${KORVA_PCH_CORE})

    add_library(korva_pch_widgets OBJECT ${empty})
    target_link_libraries(korva_pch_widgets PRIVATE Qt6::Widgets)
    target_precompile_headers(korva_pch_widgets PRIVATE ${KORVA_PCH_WIDGETS})

    add_library(korva_pch_tests OBJECT ${empty})
    target_link_libraries(korva_pch_tests PRIVATE Qt6::Widgets GTest::gtest)
    target_precompile_headers(korva_pch_tests PRIVATE ${KORVA_PCH_TESTS})
    set_target_properties(korva_pch_core korva_pch_widgets korva_pch_tests PROPERTIES AUTOMOC OFF)
endif()

# korva_use_pch(FAMILY target...): the targets reuse that family's header.
function(korva_use_pch family)
    if(NOT KORVA_PCH)
        return()
    endif()
    foreach(target ${ARGN})
        target_precompile_headers(${target} REUSE_FROM korva_pch_${family})
    endforeach()
endfunction()
