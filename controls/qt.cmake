# The Qt controls over the logic: TEditR, TStringGridR and the key hook that joins them to Qt.
target_sources(veltrana_controls_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QtTypedKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditR.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringGridR.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridCellDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditR.h
  ${CMAKE_CURRENT_LIST_DIR}/StringGridR.h
  ${CMAKE_CURRENT_LIST_DIR}/GridCellDelegate.h)
target_link_libraries(veltrana_controls_qt PUBLIC veltrana_controls)
