# Raster surface, mappings, coordinate systems, the curve plot and the sample headers.
target_sources(veltrana_plot PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RasterSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TickLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ticks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoordinateSystems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurvePlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SampleHeader.cpp
)
