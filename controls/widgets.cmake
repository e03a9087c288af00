# Sources of the edits, buttons and move handle.
target_sources(kestrix_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitBtn2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BorderEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonFace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonHover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResizeCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResizeGrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeedButton2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransparentImage.cpp
)
