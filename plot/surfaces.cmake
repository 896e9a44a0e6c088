# The surface, the two line sections and the level region of two-variable sample files.
target_sources(veltrana_plot PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SurfacePlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SectionPlots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelRegionPlot.cpp
)
