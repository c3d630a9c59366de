# The guide for teachers is the README's section, made into one HTML page. It
# is made beside the programs in the build folder, where the journal finds it
# when started from there; the journal also carries a copy of its own, and the
# package installs it at MOUSE_GUIDE_PATH.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
get_filename_component(guide_name "${MOUSE_GUIDE_PATH}" NAME)
set(MOUSE_GUIDE_HTML ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${guide_name})
add_custom_command(OUTPUT ${MOUSE_GUIDE_HTML}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/guide_html.py
    ${PROJECT_SOURCE_DIR}/README.md ${MOUSE_GUIDE_HTML} ${MOUSE_VERSION}
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/scripts/guide_html.py
  COMMENT "Making the guide for teachers" VERBATIM)
add_custom_target(guide ALL DEPENDS ${MOUSE_GUIDE_HTML})
