# The winget manifest of the Windows installation medium, written after the
# zip into packaging/winget/ of the build: a version, an installer and a
# locale manifest, ready for `winget install --manifest` or a package
# repository. Where the zip is downloaded from and its hash are build
# settings.
set(GLYPHBOARD_WINGET_INSTALLER_URL ""
    CACHE STRING "Address winget downloads the medium's zip from; empty: <home page>download/<zip name>")
set(GLYPHBOARD_WINGET_INSTALLER_SHA256 ""
    CACHE STRING "SHA256 of the zip at that address; empty: the hash of the zip this build makes")
if(NOT GLYPHBOARD_WINGET_INSTALLER_SHA256 STREQUAL ""
   AND NOT GLYPHBOARD_WINGET_INSTALLER_SHA256 MATCHES "^[0-9A-Fa-f]+$")
    message(FATAL_ERROR "GLYPHBOARD_WINGET_INSTALLER_SHA256 is not a SHA256: ${GLYPHBOARD_WINGET_INSTALLER_SHA256}")
endif()
string(LENGTH "${GLYPHBOARD_WINGET_INSTALLER_SHA256}" hash_length)
if(NOT hash_length EQUAL 0 AND NOT hash_length EQUAL 64)
    message(FATAL_ERROR "GLYPHBOARD_WINGET_INSTALLER_SHA256 is not a SHA256: ${GLYPHBOARD_WINGET_INSTALLER_SHA256}")
endif()

cmake_path(GET GLYPHBOARD_WINDOWS_MEDIUM_ZIP FILENAME zip_name)
set(GLYPHBOARD_WINGET_URL "${GLYPHBOARD_WINGET_INSTALLER_URL}")
if(GLYPHBOARD_WINGET_URL STREQUAL "")
    set(GLYPHBOARD_WINGET_URL "${GLYPHBOARD_HOMEPAGE}download/${zip_name}")
endif()
if(NOT GLYPHBOARD_WINGET_URL MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://.+")
    message(FATAL_ERROR "GLYPHBOARD_WINGET_INSTALLER_URL is not an http(s) address: ${GLYPHBOARD_WINGET_URL}")
endif()
set(winget_dir "${CMAKE_CURRENT_BINARY_DIR}/winget")
# For the test that checks the manifest against the zip.
set(GLYPHBOARD_WINGET_MANIFEST_DIR "${winget_dir}" CACHE INTERNAL "the winget manifest of the Windows medium")
set(GLYPHBOARD_WINGET_URL "${GLYPHBOARD_WINGET_URL}" CACHE INTERNAL "the address the winget manifest names")
file(GLOB templates CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/winget/*.yaml.in")
set(manifests "")
foreach(template IN LISTS templates)
    cmake_path(GET template STEM LAST_ONLY name)
    list(APPEND manifests "${winget_dir}/${name}")
endforeach()
add_custom_command(
    OUTPUT ${manifests}
    COMMAND ${CMAKE_COMMAND} -D "ZIP=${GLYPHBOARD_WINDOWS_MEDIUM_ZIP}" -D "OUTPUT_DIR=${winget_dir}"
            -D "package_id=Glyphboard.Glyphboard" -D "installer_url=${GLYPHBOARD_WINGET_URL}"
            -D "installer_sha256=${GLYPHBOARD_WINGET_INSTALLER_SHA256}"
            -D "PROJECT_VERSION=${PROJECT_VERSION}" -D "GLYPHBOARD_PUBLISHER=${GLYPHBOARD_PUBLISHER}"
            -D "GLYPHBOARD_HOMEPAGE=${GLYPHBOARD_HOMEPAGE}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/winget/WriteWingetManifest.cmake"
    DEPENDS "${GLYPHBOARD_WINDOWS_MEDIUM_ZIP}" ${templates} "${CMAKE_CURRENT_SOURCE_DIR}/winget/WriteWingetManifest.cmake"
    COMMENT "Writing the winget manifest of ${zip_name}"
    VERBATIM)
add_custom_target(winget_manifest ALL DEPENDS ${manifests})
add_dependencies(winget_manifest windows_medium)
