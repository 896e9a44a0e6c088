# The main window's commands, driven through the real window, and the picture loaders.
veltrana_qtest(app_main_window_test ${CMAKE_CURRENT_LIST_DIR}/MainWindowTest.cpp
               ${CMAKE_CURRENT_LIST_DIR}/TestPictures.h ${PROJECT_SOURCE_DIR}/tests/windows/ScriptedDialogs.h)
target_link_libraries(app_main_window_test PRIVATE veltrana_app_qt)

veltrana_qtest(app_picture_test ${CMAKE_CURRENT_LIST_DIR}/PictureTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TestPictures.h)
target_link_libraries(app_picture_test PRIVATE veltrana_app_qt)
