# The sample, eval and dump subcommands and the entry point, run as a separate process.
veltrana_gtest(test_cli_sample ${CMAKE_CURRENT_LIST_DIR}/SampleCommandsTest.cpp)
target_link_libraries(test_cli_sample PRIVATE veltrana_app_core)
target_compile_definitions(test_cli_sample PRIVATE VELTRANA_CLI="$<TARGET_FILE:veltrana-cli>")
add_dependencies(test_cli_sample veltrana-cli)
