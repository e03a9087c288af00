# Sources of the edits, buttons and move handle.
target_sources(kestrix_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BorderEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransparentImage.cpp
)
