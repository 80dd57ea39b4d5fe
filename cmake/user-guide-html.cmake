# The user guide also as one HTML page, docs/user-guide.html beside the Markdown and its
# pictures (linked relatively), rendered from docs/user-guide.md by scripts/render-guide.sh.
set(TORVANE_GUIDE_HTML ${CMAKE_BINARY_DIR}/kit/docs/user-guide.html)
add_custom_command(OUTPUT ${TORVANE_GUIDE_HTML}
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/render-guide.sh ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${TORVANE_GUIDE_HTML}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${PROJECT_SOURCE_DIR}/scripts/render-guide.sh
  COMMENT "Rendering the user guide as HTML")
add_custom_target(torvane_guide_html ALL DEPENDS ${TORVANE_GUIDE_HTML})
install(FILES ${TORVANE_GUIDE_HTML} DESTINATION ${TORVANE_KIT_DOCDIR} COMPONENT kit)
