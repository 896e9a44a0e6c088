# The surface, section and level-region plots.
veltrana_gtest(plot_surfaces_tests ${CMAKE_CURRENT_LIST_DIR}/SurfacePlotsTest.cpp)
target_link_libraries(plot_surfaces_tests PRIVATE veltrana_plot)
