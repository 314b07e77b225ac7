# glyphboard_version_resource(<program target> <file description>)
#
# Gives a Windows program the version resource of common/win/VersionInfo.rc.in:
# the project's version (project() in the top CMakeLists.txt, the one place
# it is written), its publisher GLYPHBOARD_PUBLISHER, and the description.
function(glyphboard_version_resource program description)
    set(resource "${CMAKE_CURRENT_BINARY_DIR}/${program}Version.rc")
    configure_file("${PROJECT_SOURCE_DIR}/common/win/VersionInfo.rc.in" "${resource}" @ONLY)
    target_sources(${program} PRIVATE "${resource}")
endfunction()
