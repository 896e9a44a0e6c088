# The analyze subcommand, run as a separate process.
veltrana_gtest(test_cli_analyze ${CMAKE_CURRENT_LIST_DIR}/AnalyzeCommandTest.cpp)
target_compile_definitions(test_cli_analyze PRIVATE VELTRANA_CLI="$<TARGET_FILE:veltrana-cli>")
add_dependencies(test_cli_analyze veltrana-cli)
