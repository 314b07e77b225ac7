# The Windows installation medium: build/medium/Glyphboard/ with
# Glyphinstall.exe, Glyphboard.exe, the Word 97-2003 template VovediVoda.dot,
# the four fonts, their licence and the teacher's guide (HTML and PDF), packed as
# glyphboard-<version>-windows.zip (target windows_medium). The template and
# the fonts come from the native build's own medium folder.
#
# The medium carries Release programs without symbols or debug information;
# what the linker left of them goes into debug/<program>.exe.debug beside the
# zip, not into it. It is never made from a palette that would show
# placeholders instead of its pictures: without them, or from a build that
# is not Release, the target is left out of the default build and, asked
# for, fails and says what it needs.
include(GlyphboardHostBuild)

set(medium "${CMAKE_CURRENT_BINARY_DIR}/Glyphboard")
set(host_medium "${GLYPHBOARD_HOST_DATA_DIR}/medium/Glyphboard")
set(host_files VovediVoda.dot NurvelSans.ttf NurvelSansB.ttf Vudida.ttf Dizever.ttf OFL.txt
    GlyphboardGuide.html GlyphboardGuide.pdf)
list(TRANSFORM host_files PREPEND "${host_medium}/" OUTPUT_VARIABLE host_paths)
glyphboard_host_targets(windows_medium_data TARGETS medium BYPRODUCTS ${host_paths})

# What a medium needs that this configuration lacks, one item each (no
# semicolons in them: they are list items).
set(missing "")
if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    string(CONCAT item "a Release build (this one is '${CMAKE_BUILD_TYPE}'): "
           "configure the cross build with -DCMAKE_BUILD_TYPE=Release")
    list(APPEND missing "${item}")
endif()
get_target_property(embedded_pictures Glyphboard GLYPHBOARD_EMBEDDED_PICTURES)
if(NOT embedded_pictures)
    string(CONCAT item "the palette's pictures, without which Glyphboard.exe shows placeholders: "
           "run tools/build.sh (the native build draws them) and configure the cross build "
           "with -DGLYPHBOARD_HOST_BUILD_DIR=<that build>")
    list(APPEND missing "${item}")
endif()
if(missing)
    set(items "")
    set(say_missing "")
    foreach(item IN LISTS missing)
        string(APPEND items "  - ${item}\n")
        list(APPEND say_missing COMMAND ${CMAKE_COMMAND} -E echo "  - ${item}")
    endforeach()
    message(STATUS "The Windows installation medium is not made; it needs:\n${items}")
    set(GLYPHBOARD_WINDOWS_MEDIUM_ZIP "" CACHE INTERNAL "the packed Windows installation medium")
    # The tests that install the medium fail with this, rather than vanish.
    set(GLYPHBOARD_WINDOWS_MEDIUM_MISSING "${missing}" CACHE INTERNAL "what the Windows medium needs")
    add_custom_target(windows_medium
        COMMAND ${CMAKE_COMMAND} -E echo "The Windows installation medium cannot be made; it needs:"
        ${say_missing}
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
    return()
endif()

set(GLYPHBOARD_WINDOWS_MEDIUM_ZIP "${CMAKE_CURRENT_BINARY_DIR}/glyphboard-${PROJECT_VERSION}-windows.zip"
    CACHE INTERNAL "the packed Windows installation medium")
set(GLYPHBOARD_WINDOWS_MEDIUM_MISSING "" CACHE INTERNAL "what the Windows medium needs")

# Each program: its symbols and debug information into a file of their own
# (a debugger finds it through the link the program keeps), the program
# itself stripped into the medium.
set(debug_dir "${CMAKE_CURRENT_BINARY_DIR}/debug")
set(program_copies)
foreach(program Glyphinstall Glyphboard)
    set(debug_file "${debug_dir}/${program}.exe.debug")
    list(APPEND program_copies
         COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "$<TARGET_FILE:${program}>" "${debug_file}"
         COMMAND "${CMAKE_OBJCOPY}" --strip-all "--add-gnu-debuglink=${debug_file}"
                 "$<TARGET_FILE:${program}>" "${medium}/${program}.exe")
endforeach()
# Laid out afresh each time, so that nothing stale rides along in the zip.
add_custom_command(
    OUTPUT "${GLYPHBOARD_WINDOWS_MEDIUM_ZIP}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${medium}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${medium}" "${debug_dir}"
    COMMAND ${CMAKE_COMMAND} -E copy ${host_paths} "${medium}/"
    ${program_copies}
    COMMAND ${CMAKE_COMMAND} -E rm -f "${GLYPHBOARD_WINDOWS_MEDIUM_ZIP}"
    COMMAND ${CMAKE_COMMAND} -E tar cf "${GLYPHBOARD_WINDOWS_MEDIUM_ZIP}" --format=zip Glyphboard
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DEPENDS ${host_paths} Glyphinstall Glyphboard ${embedded_pictures}
    COMMENT "Packing the Windows installation medium ${GLYPHBOARD_WINDOWS_MEDIUM_ZIP}"
    VERBATIM)
add_custom_target(windows_medium ALL DEPENDS "${GLYPHBOARD_WINDOWS_MEDIUM_ZIP}")
add_dependencies(windows_medium windows_medium_data)
