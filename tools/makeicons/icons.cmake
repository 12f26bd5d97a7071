# The program's icons for the hicolor theme, drawn by the program's own icon painter at build time
# into <build>/icons/ and installed into share/icons/hicolor.
add_executable(corvana-makeicons ${CMAKE_SOURCE_DIR}/tools/makeicons/corvana_makeicons.cpp)
target_link_libraries(corvana-makeicons PRIVATE corvana_core Qt6::Svg)
set(CORVANA_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
add_custom_command(
  OUTPUT ${CORVANA_ICON_DIR}/scalable/apps/corvana.svg
  COMMAND corvana-makeicons ${CORVANA_ICON_DIR}
  DEPENDS corvana-makeicons
  COMMENT "Drawing the program icons"
  VERBATIM)
add_custom_target(corvana_icons ALL DEPENDS ${CORVANA_ICON_DIR}/scalable/apps/corvana.svg)
install(DIRECTORY ${CORVANA_ICON_DIR}/ DESTINATION share/icons/hicolor)
