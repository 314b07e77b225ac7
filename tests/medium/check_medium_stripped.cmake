# Fails when a program in the installation medium's zip carries debug
# information or a symbol table: the medium holds stripped programs, their
# debug files stay beside the zip.
#
#   cmake -DOBJDUMP=<objdump> -DZIP=<medium.zip> -DSCRATCH=<folder> -P check_medium_stripped.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${SCRATCH}")
file(GLOB_RECURSE programs "${SCRATCH}/*.exe")
if(NOT programs)
    message(FATAL_ERROR "${ZIP} holds no program")
endif()

set(checked 0)
foreach(program IN LISTS programs)
    # The companion program's placeholders are text files under .exe names.
    file(READ "${program}" magic LIMIT 2 HEX)
    if(NOT magic STREQUAL "4d5a") # "MZ", a program's first bytes
        file(READ "${program}" start LIMIT 11 HEX)
        string(HEX "PLACEHOLDER" placeholder)
        if(NOT start STREQUAL placeholder)
            message(SEND_ERROR "${program} is neither a program nor a placeholder")
        endif()
        continue()
    endif()
    cmake_path(GET program FILENAME name)
    execute_process(COMMAND "${OBJDUMP}" -h "${program}" OUTPUT_VARIABLE sections RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} could not read ${name}")
    endif()
    # DWARF sections (.debug_info, .debug_line ...), also compressed ones.
    set(stripped TRUE)
    string(REGEX MATCHALL "\\.z?debug_[a-z_.]+" debug_sections "${sections}")
    if(debug_sections)
        set(stripped FALSE)
        list(REMOVE_DUPLICATES debug_sections)
        message(SEND_ERROR "${name} carries debug sections: ${debug_sections}")
    endif()
    # The COFF symbol table: objdump -t lists it, "no symbols" when stripped.
    execute_process(COMMAND "${OBJDUMP}" -t "${program}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    if(symbols MATCHES "\\[ *[0-9]+\\]\\(sec")
        set(stripped FALSE)
        message(SEND_ERROR "${name} carries a symbol table")
    endif()
    if(stripped)
        message(STATUS "${name}: stripped")
    endif()
    math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
    message(FATAL_ERROR "${ZIP} holds no real program")
endif()
