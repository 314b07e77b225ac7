# glyphboard_picture_owners(<variable>)
#
# The owners of the palette pictures ("Form1Icon", "Picture1", ... "Menu"),
# in the order of palette/pictures.tsv, whose panel rows name the owners of
# palette/panels.tsv; cmake/DesignTables.cmake wrote them, one a line, to
# picture-owners.txt. The picture generator, the resources of both windows
# and the tests all follow these tables.
function(glyphboard_picture_owners variable)
    file(STRINGS "${GLYPHBOARD_TABLES_DIR}/picture-owners.txt" owners)
    if(NOT owners)
        message(FATAL_ERROR "no picture owners in ${GLYPHBOARD_TABLES_DIR}/picture-owners.txt")
    endif()
    set(${variable} "${owners}" PARENT_SCOPE)
endfunction()
