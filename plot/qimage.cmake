# The drawing surface over a QImage.
add_library(veltrana_plot_qt STATIC ${CMAKE_CURRENT_LIST_DIR}/QImageSurface.cpp)
target_link_libraries(veltrana_plot_qt PUBLIC veltrana_plot Qt6::Gui)
