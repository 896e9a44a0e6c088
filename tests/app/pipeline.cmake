# The diagram pipeline.
veltrana_gtest(app_pipeline_tests ${CMAKE_CURRENT_LIST_DIR}/PipelineTest.cpp)
target_link_libraries(app_pipeline_tests PRIVATE veltrana_app_core)
