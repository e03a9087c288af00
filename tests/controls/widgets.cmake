# Tests of the edits, buttons and move handle.
kestrix_add_qtest(kestrix_border_edit_tests LABEL controls
  LIBS kestrix_controls
  SOURCES BorderEditTest.cpp WidgetTestSupport.h
)
kestrix_add_qtest(kestrix_base_edit_tests LABEL controls
  LIBS kestrix_controls
  SOURCES BaseEditTest.cpp WidgetTestSupport.h
)
kestrix_add_gtest(kestrix_number_format_tests LABEL controls
  LIBS kestrix_controls
  SOURCES NumberFormatTest.cpp
)
kestrix_add_qtest(kestrix_bitbtn2_tests LABEL controls
  LIBS kestrix_controls
  SOURCES BitBtn2Test.cpp WidgetTestSupport.h
)
kestrix_add_qtest(kestrix_speedbutton2_tests LABEL controls
  LIBS kestrix_controls
  SOURCES SpeedButton2Test.cpp WidgetTestSupport.h
)
kestrix_add_qtest(kestrix_resize_ctrl_tests LABEL controls
  LIBS kestrix_controls
  SOURCES ResizeCtrlTest.cpp WidgetTestSupport.h
)

# A window with the controls as the main window sets them up, for a picture:
# xvfb-run -a kestrix_controls_demo controls-demo.png
add_executable(kestrix_controls_demo ControlsDemo.cpp)
target_link_libraries(kestrix_controls_demo PRIVATE kestrix_controls)
