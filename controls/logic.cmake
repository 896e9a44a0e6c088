# The real-number controls' logic: parsing, number text, clamping, key filter. No toolkit.
add_library(veltrana_controls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/NumberText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Stepping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditRLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringGridRLogic.cpp)
target_link_libraries(veltrana_controls PUBLIC veltrana_numbers)
