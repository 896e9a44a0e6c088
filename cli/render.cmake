# render draws through the QImage surface.
target_link_libraries(veltrana-cli PRIVATE veltrana_plot_qt Qt6::Gui)
