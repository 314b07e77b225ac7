# Fails unless PROGRAM carries a manifest that runs it with the highest rights
# its user has (an administrator is asked, a standard user runs as herself)
# and that declares it made for every system from Vista to 10 and 11, so
# that the version query is not told 6.2.
#
#   cmake -DPROGRAM=Glyphinstall.exe -P check_elevation_manifest.cmake
file(STRINGS "${PROGRAM}" levels REGEX "requestedExecutionLevel[^>]*level=\"[A-Za-z]+\"")
if(NOT levels)
    message(FATAL_ERROR "${PROGRAM} carries no manifest with an execution level")
endif()
if(NOT levels MATCHES "level=\"highestAvailable\"")
    message(FATAL_ERROR "${PROGRAM} does not run with its user's highest rights: ${levels}")
endif()

# The supportedOS identifiers of Vista, 7, 8, 8.1 and 10/11.
set(systems
    "Vista {e2011457-1546-43c5-a5fe-008deee3d3f0}"
    "7 {35138b9a-5d96-4fbd-8e2d-a2440225f93a}"
    "8 {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"
    "8.1 {1f676c76-80e1-4239-95bb-83d0f6d0da78}"
    "10/11 {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")
file(STRINGS "${PROGRAM}" declared REGEX "supportedOS")
foreach(system IN LISTS systems)
    string(REPLACE " " ";" parts "${system}")
    list(GET parts 0 name)
    list(GET parts 1 id)
    string(FIND "${declared}" "${id}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${PROGRAM} does not declare itself made for Windows ${name}")
    endif()
endforeach()
