# The sample file writer.
target_sources(veltrana_app_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SampleFileWriter.cpp)
