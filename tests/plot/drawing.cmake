# Raster surface, mappings, coordinate systems, curve plot and sample headers.
veltrana_gtest(plot_drawing_tests
  ${CMAKE_CURRENT_LIST_DIR}/RasterSurfaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MappingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TickLabelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoordinateSystemsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurvePlotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SampleHeaderTest.cpp
)
target_link_libraries(plot_drawing_tests PRIVATE veltrana_plot)

if(NOT VELTRANA_CORE_ONLY)
  veltrana_qtest(plot_qimage_test ${CMAKE_CURRENT_LIST_DIR}/QImageSurfaceTest.cpp)
  target_link_libraries(plot_qimage_test PRIVATE veltrana_plot_qt)
endif()
