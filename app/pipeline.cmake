# The diagram pipeline: panes, coordinate systems and plots by page and view.
target_sources(veltrana_app_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Pipeline.cpp)
