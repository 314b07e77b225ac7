# Writes the winget manifest of the Windows installation medium from the
# templates beside this script. The hash is the zip's own unless the build
# setting gives one (a zip signed or repacked after the build).
#
#   cmake -D ZIP=<medium.zip> -D OUTPUT_DIR=<folder> -D package_id=<id>
#         -D installer_url=<address> [-D installer_sha256=<hash>]
#         -D PROJECT_VERSION=<version> -D GLYPHBOARD_PUBLISHER=<name>
#         -D GLYPHBOARD_HOMEPAGE=<address> -P WriteWingetManifest.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT installer_sha256)
    file(SHA256 "${ZIP}" installer_sha256)
endif()
string(TOUPPER "${installer_sha256}" installer_sha256)

file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(GLOB templates "${CMAKE_CURRENT_LIST_DIR}/*.yaml.in")
foreach(template IN LISTS templates)
    cmake_path(GET template STEM LAST_ONLY name)
    configure_file("${template}" "${OUTPUT_DIR}/${name}" @ONLY)
endforeach()
