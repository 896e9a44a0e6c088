# The diagram pipeline, and the record reader under the plots' access patterns.
veltrana_gtest(app_pipeline_tests ${CMAKE_CURRENT_LIST_DIR}/PipelineTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RecordStrideTest.cpp)
target_link_libraries(app_pipeline_tests PRIVATE veltrana_app_core)
