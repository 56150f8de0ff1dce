# Side-panel slides and the busy animation's tick, timed on a real display.
add_executable(panels_bench ${CMAKE_CURRENT_LIST_DIR}/panels_bench.cpp)
target_link_libraries(panels_bench PRIVATE scrivane_flags scrivane_panels_window)
set_target_properties(panels_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
