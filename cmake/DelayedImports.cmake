# Imports of a DLL that are resolved at their first call instead of when
# the program starts: the program has by then told the loader to take DLLs
# from the system folder only (common/win/SystemDllsOnly.h), which a
# program's own imports cannot ask for with this linker (GNU ld writes no
# load configuration, so no DependentLoadFlags). mingw-w64's dlltool makes
# the import library from a list of the DLL's functions, and its runtime's
# __delayLoadHelper2 loads the DLL with LoadLibrary at the first call.
#
#   glyphboard_delayed_imports(<target> <dll> <function>...)
#
# makes the interface library <target>, which a target links in place of
# the DLL's ordinary import library. A function missing from the list
# fails the link, where it is added.
function(glyphboard_delayed_imports target dll)
    if(NOT CMAKE_DLLTOOL)
        find_program(CMAKE_DLLTOOL NAMES dlltool REQUIRED)
    endif()
    set(def "${CMAKE_CURRENT_BINARY_DIR}/${target}.def")
    set(lib "${CMAKE_CURRENT_BINARY_DIR}/lib${target}.a")
    list(JOIN ARGN "\n" exports)
    file(CONFIGURE OUTPUT "${def}" CONTENT "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
    add_custom_command(OUTPUT "${lib}"
        COMMAND "${CMAKE_DLLTOOL}" --input-def "${def}" --dllname "${dll}" --output-delaylib "${lib}"
        DEPENDS "${def}" VERBATIM)
    add_custom_target(${target}_library DEPENDS "${lib}")
    add_library(${target} INTERFACE)
    add_dependencies(${target} ${target}_library)
    target_link_libraries(${target} INTERFACE "${lib}")
endfunction()
