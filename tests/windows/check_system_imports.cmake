# Fails unless PROGRAM imports at its start only the DLLs ALLOWED names (a
# list), each one that Windows never looks for beside the program: the
# system's known DLLs, which it always takes from the system folder, and
# the common controls where the program's manifest names them, which come
# from the system's side-by-side store ("Dynamic-link library search
# order"). Any other DLL (a C++ or GCC runtime, or a system DLL Windows
# would look for in the program's folder first, such as oleacc.dll) fails
# it: the program loads those at their first call instead, from the system
# folder only. A program with DELAYED (a list) names those in its file.
#
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<file.exe> "-DALLOWED=a.dll;b.dll" ["-DDELAYED=c.dll"]
#         -P check_system_imports.cmake
cmake_minimum_required(VERSION 3.25)

string(TOLOWER "${ALLOWED}" allowed)
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "${PROGRAM} lists no imported DLLs")
endif()
foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    if(NOT lower IN_LIST allowed)
        message(SEND_ERROR "${PROGRAM} imports ${dll} at its start, which Windows would look for beside it")
    endif()
    message(STATUS "imports ${dll}")
endforeach()
# The delayed imports keep the DLL's name in the program's data.
file(STRINGS "${PROGRAM}" names REGEX "^[A-Za-z0-9]+\\.dll$")
string(TOLOWER "${names}" names)
foreach(dll IN LISTS DELAYED)
    string(TOLOWER "${dll}" lower)
    if(NOT lower IN_LIST names)
        message(SEND_ERROR "${PROGRAM} does not import ${dll} delayed")
    endif()
endforeach()
