# The sample file writer.
veltrana_gtest(test_sample_file_writer ${CMAKE_CURRENT_LIST_DIR}/SampleFileWriterTest.cpp)
target_link_libraries(test_sample_file_writer PRIVATE veltrana_app_core)
