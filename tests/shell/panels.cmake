# Tests of the side panels, the logo panel and the error dialog.
add_library(scrivane_panels_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/panels_window.h ${CMAKE_CURRENT_LIST_DIR}/panels_window.cpp)
target_link_libraries(scrivane_panels_window PUBLIC scrivane_flags scrivane_shell)
target_include_directories(scrivane_panels_window PUBLIC ${CMAKE_CURRENT_LIST_DIR})

scrivane_add_test(tst_side_panels SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_side_panels.cpp
                  LIBS scrivane_panels_window)
scrivane_add_test(tst_logo_panel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_logo_panel.cpp
                  LIBS scrivane_panels_window)
scrivane_add_test(tst_frm_error SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frm_error.cpp
                  LIBS scrivane_shell)
