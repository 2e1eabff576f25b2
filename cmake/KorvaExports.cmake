# Symbol visibility. Every target of the project is compiled with hidden
# symbols (-fvisibility=hidden -fvisibility-inlines-hidden): a static library
# linked into a shared one adds nothing to what the shared one exports, and
# the inline functions and template instances each library makes for itself
# stay its own, so the dynamic loader has far fewer symbols to bind when a
# program starts or loads the module. A shared library shows only what its
# export macro marks (korva_export_header below).
include(GenerateExportHeader)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
# The generated export headers live in the build folder, under the path of
# their library's folder ("platform/ui/UiExport.h").
include_directories(${CMAKE_BINARY_DIR})

# korva_shared_library(target header): what makes one of the project's
# shared libraries (not the module, which keeps its own rules).
#
# It generates `header` (a path as the sources include it) with the macro
# <TARGET>_EXPORT, e.g. KORVA_UI_EXPORT, which marks a class or function the
# library shows. Marked are what other libraries, the programs and the tests
# use. The tests link the shared libraries themselves (they are not built a
# second time for them), so what a test reaches of a library's insides is
# marked as well, e.g. the dialect's classes.
#
# And the library stays loaded once a process has loaded it (-z nodelete),
# also when the module that brought it is unloaded: it keeps caches for the
# life of the process (font metrics, Qt's registrations of its types), which
# an unload would leak or leave pointing into unmapped code.
function(korva_shared_library target header)
    string(TOUPPER ${target} base)
    set(note
        "// ${base}_EXPORT marks what lib${target}.so shows: what other libraries, the\n"
        "// programs and the tests use (the tests link this library itself, so what\n"
        "// they reach of its insides is marked too). Everything else is hidden.")
    string(JOIN "" note ${note})
    generate_export_header(${target} BASE_NAME ${base} EXPORT_FILE_NAME ${CMAKE_BINARY_DIR}/${header}
                           CUSTOM_CONTENT_FROM_VARIABLE note)
    target_link_options(${target} PRIVATE -Wl,-z,nodelete)
endfunction()
