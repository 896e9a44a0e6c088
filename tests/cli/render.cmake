# The render subcommand, run as a separate process.
veltrana_gtest(test_cli_render ${CMAKE_CURRENT_LIST_DIR}/RenderCommandTest.cpp)
target_link_libraries(test_cli_render PRIVATE veltrana_numbers)
target_compile_definitions(test_cli_render PRIVATE VELTRANA_CLI="$<TARGET_FILE:veltrana-cli>")
add_dependencies(test_cli_render veltrana-cli)
