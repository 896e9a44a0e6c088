# The main window, its commands and the picture loaders (Qt), and the program itself.
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)

# libemf2svg ships no pkg-config file.
find_path(EMF2SVG_INCLUDE_DIR emf2svg.h REQUIRED)
find_library(EMF2SVG_LIBRARY emf2svg REQUIRED)

pkg_check_modules(LIBWMF IMPORTED_TARGET libwmf)
if(NOT LIBWMF_FOUND)
  find_program(LIBWMF_CONFIG libwmf-config REQUIRED)
  execute_process(COMMAND ${LIBWMF_CONFIG} --cflags OUTPUT_VARIABLE LIBWMF_CFLAGS OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${LIBWMF_CONFIG} --libs OUTPUT_VARIABLE LIBWMF_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(LIBWMF_CFLAGS)
  separate_arguments(LIBWMF_LIBS)
  add_library(veltrana_libwmf INTERFACE)
  target_compile_options(veltrana_libwmf INTERFACE ${LIBWMF_CFLAGS})
  target_link_libraries(veltrana_libwmf INTERFACE ${LIBWMF_LIBS})
  add_library(PkgConfig::LIBWMF ALIAS veltrana_libwmf)
endif()

add_library(veltrana_app_qt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Application.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowPages.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowPicture.h
  ${CMAKE_CURRENT_LIST_DIR}/ParameterTransfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParameterTransfer.h
  ${CMAKE_CURRENT_LIST_DIR}/MainCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalysisCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalysisRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalysisRequests.h
  ${CMAKE_CURRENT_LIST_DIR}/FileCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileCommandNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileCommandNames.h
  ${CMAKE_CURRENT_LIST_DIR}/PictureCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureLoader.h
  ${CMAKE_CURRENT_LIST_DIR}/PictureSaver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureSaver.h
  ${CMAKE_CURRENT_LIST_DIR}/JpegReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JpegReader.h
  ${CMAKE_CURRENT_LIST_DIR}/EmfToSvg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmfToSvg.h
  ${CMAKE_CURRENT_LIST_DIR}/WmfToSvg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WmfToSvg.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultText.h)
set_target_properties(veltrana_app_qt PROPERTIES AUTOMOC ON)
target_include_directories(veltrana_app_qt PRIVATE ${EMF2SVG_INCLUDE_DIR})
target_link_libraries(veltrana_app_qt
  PUBLIC veltrana_app_core veltrana_analysis veltrana_plot_qt veltrana_controls_qt veltrana_windows
         Qt6::Widgets Qt6::Svg
  PRIVATE JPEG::JPEG ${EMF2SVG_LIBRARY} PkgConfig::LIBWMF)

add_executable(veltrana ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(veltrana PRIVATE veltrana_app_qt)

install(TARGETS veltrana RUNTIME DESTINATION bin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/veltrana.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/veltrana.svg DESTINATION share/icons/hicolor/scalable/apps)
