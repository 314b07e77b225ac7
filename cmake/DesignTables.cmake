# The palette's design tables and the fonts are data files
# (palette/panels.tsv, strip-cells.tsv, pictures.tsv, fonts/text-font.tsv,
# fonts/math-fonts.tsv). palette/generate_tables.py turns them, in
# GLYPHBOARD_TABLES_DIR, into C++ (TextFont.h, MathFonts.h and the
# PanelTable, StripCellTable and PictureTable includes), into the list of
# pictures, into TextFont.cmake, which sets GLYPHBOARD_FONT_ALIAS_FILE, the
# name of the text font's fontconfig alias, and into MathFonts.cmake, which
# sets GLYPHBOARD_MATH_FONT_FILES, the files the math fonts are built into,
# and GLYPHBOARD_MATH_FONT_FAMILIES, their names.
# It runs while the build is configured, since CMake itself needs the list
# of pictures (cmake/PictureOwners.cmake); a changed table configures the
# build again.
set(GLYPHBOARD_TABLES_DIR "${PROJECT_BINARY_DIR}/tables")
set(design_tables_sources
    "${PROJECT_SOURCE_DIR}/palette/generate_tables.py"
    "${PROJECT_SOURCE_DIR}/palette/design_tables.py"
    "${PROJECT_SOURCE_DIR}/palette/panels.tsv"
    "${PROJECT_SOURCE_DIR}/palette/strip-cells.tsv"
    "${PROJECT_SOURCE_DIR}/palette/pictures.tsv"
    "${PROJECT_SOURCE_DIR}/fonts/text-font.tsv"
    "${PROJECT_SOURCE_DIR}/fonts/math-fonts.tsv")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${design_tables_sources})
execute_process(
    COMMAND "${GLYPHBOARD_PYTHON}" "${PROJECT_SOURCE_DIR}/palette/generate_tables.py" "${GLYPHBOARD_TABLES_DIR}"
    RESULT_VARIABLE design_tables_result
    ERROR_VARIABLE design_tables_error)
if(NOT design_tables_result EQUAL 0)
    message(FATAL_ERROR "The design tables are damaged:\n${design_tables_error}")
endif()
include("${GLYPHBOARD_TABLES_DIR}/TextFont.cmake")
include("${GLYPHBOARD_TABLES_DIR}/MathFonts.cmake")
# Every Python program that reads the tables (the generators, the font build,
# the guide) depends on these.
set(GLYPHBOARD_DESIGN_TABLES ${design_tables_sources})
