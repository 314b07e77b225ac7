# glyphboard_picture_owners(<variable>)
#
# The owners of the palette pictures ("Form1Icon", "Picture1", ... "Menu"),
# in the order of kPictures in palette/core/PictureDesigns.h: each
# {"Owner", width, height} row gives its owner, and each
# PanelPicture(PanelX) row the owner of that panel's row in kPanels of
# palette/core/Panels.h, the one table of the panels. The picture
# generator, the resources of both windows and the tests all follow these
# tables.
function(glyphboard_picture_owners variable)
    set(panels_header "${PROJECT_SOURCE_DIR}/palette/core/Panels.h")
    set(pictures_header "${PROJECT_SOURCE_DIR}/palette/core/PictureDesigns.h")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${panels_header}" "${pictures_header}")

    # A panel row begins {PanelX, "Name", "Button", "Owner", ...
    file(READ "${panels_header}" text)
    string(REGEX MATCH "kPanels\\[\\] = {[^;]*};" table "${text}")
    string(REGEX MATCHALL "{Panel[A-Za-z]+, *\"[A-Za-z0-9]+\", *\"[A-Za-z0-9]+\", *\"[A-Za-z0-9]+\"" rows "${table}")
    foreach(row IN LISTS rows)
        string(REGEX REPLACE "^{(Panel[A-Za-z]+),.*\"([A-Za-z0-9]+)\"$" "\\1;\\2" panel_owner "${row}")
        list(GET panel_owner 0 panel)
        list(GET panel_owner 1 owner)
        set(owner_of_${panel} "${owner}")
    endforeach()

    file(READ "${pictures_header}" text)
    string(REGEX MATCH "kPictures\\[\\] = {[^;]*};" table "${text}")
    string(REGEX MATCHALL "{\"[A-Za-z0-9]+\", *[0-9]+, *[0-9]+}|PanelPicture\\(Panel[A-Za-z]+\\)" rows "${table}")
    set(owners "")
    foreach(row IN LISTS rows)
        if(row MATCHES "^PanelPicture\\((Panel[A-Za-z]+)\\)$")
            set(panel "${CMAKE_MATCH_1}")
            if(NOT DEFINED owner_of_${panel})
                message(FATAL_ERROR "${panel} has no row in kPanels of ${panels_header}")
            endif()
            list(APPEND owners "${owner_of_${panel}}")
        else()
            string(REGEX REPLACE "^{\"([A-Za-z0-9]+)\".*" "\\1" owner "${row}")
            list(APPEND owners "${owner}")
        endif()
    endforeach()
    if(NOT owners)
        message(FATAL_ERROR "no picture owners found in kPictures of ${pictures_header}")
    endif()
    set(${variable} "${owners}" PARENT_SCOPE)
endfunction()
