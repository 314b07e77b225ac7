# Fails when a program in the installation medium's zip carries debug
# information or a symbol table: the medium holds stripped programs, their
# debug files stay beside the zip.
#
#   cmake -DOBJDUMP=<objdump> -DZIP=<medium.zip> -DSCRATCH=<folder> [-DEXPECT=<reasons>]
#         -P check_medium_stripped.cmake
#
# With EXPECT (a list), the check is run on a zip that must fail it: it
# passes only when each of those reasons is among what it finds, so that
# a check that finds nothing, or fails for another reason, is seen.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${SCRATCH}")
file(GLOB_RECURSE programs "${SCRATCH}/*.exe")
if(NOT programs)
    message(FATAL_ERROR "${ZIP} holds no program")
endif()

set(checked 0)
set(found "")
foreach(program IN LISTS programs)
    # Every .exe the medium carries is a program: a text file under a
    # program's name is what virus scanners and audits flag.
    cmake_path(GET program FILENAME name)
    file(READ "${program}" magic LIMIT 2 HEX)
    if(NOT magic STREQUAL "4d5a") # "MZ", a program's first bytes
        list(APPEND found "${name} is no program")
        continue()
    endif()
    execute_process(COMMAND "${OBJDUMP}" -h "${program}" OUTPUT_VARIABLE sections RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} could not read ${name}")
    endif()
    # DWARF sections (.debug_info, .debug_line ...), also compressed ones.
    string(REGEX MATCH "\\.z?debug_[a-z_.]+" debug_section "${sections}")
    if(debug_section)
        list(APPEND found "${name} carries debug sections")
    endif()
    # The COFF symbol table: objdump -t lists it, "no symbols" when stripped.
    execute_process(COMMAND "${OBJDUMP}" -t "${program}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    if(symbols MATCHES "\\[ *[0-9]+\\]\\(sec")
        list(APPEND found "${name} carries a symbol table")
    endif()
    math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
    message(FATAL_ERROR "${ZIP} holds no real program")
endif()

if(DEFINED EXPECT)
    foreach(reason IN LISTS EXPECT)
        if(NOT reason IN_LIST found)
            list(JOIN found "\n  " what)
            message(FATAL_ERROR "expected \"${reason}\"; the check found:\n  ${what}")
        endif()
        message(STATUS "found as expected: ${reason}")
    endforeach()
elseif(found)
    list(JOIN found "\n  " what)
    message(FATAL_ERROR "the medium's programs are not stripped:\n  ${what}")
else()
    message(STATUS "${checked} programs stripped")
endif()
