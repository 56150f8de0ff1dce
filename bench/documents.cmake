# The edit box with a large document: load, keystrokes, save, memory.
add_executable(documents_edit_box ${CMAKE_CURRENT_LIST_DIR}/documents_edit_box.cpp)
target_link_libraries(documents_edit_box PRIVATE scrivane_flags scrivane_platform Qt6::Test)
set_target_properties(documents_edit_box PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
