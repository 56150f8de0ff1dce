# The side panels, the logo panel and the error dialog.
target_sources(scrivane_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/panel_images.h ${CMAKE_CURRENT_LIST_DIR}/panel_images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/side_panels.h ${CMAKE_CURRENT_LIST_DIR}/side_panels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logo_panel.h ${CMAKE_CURRENT_LIST_DIR}/logo_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_error.h ${CMAKE_CURRENT_LIST_DIR}/frm_error.cpp
)
