# Sources of the item grid: our string-grid base, its in-place editors and XnsGrid.
target_sources(kestrix_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GridTypes.h
  ${CMAKE_CURRENT_LIST_DIR}/StringGrid.h
  ${CMAKE_CURRENT_LIST_DIR}/StringGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InplaceEdit.h
  ${CMAKE_CURRENT_LIST_DIR}/InplaceEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InplaceEditEX.h
  ${CMAKE_CURRENT_LIST_DIR}/InplaceEditEX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WrapCellText.h
  ${CMAKE_CURRENT_LIST_DIR}/WrapCellText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XnsGridTypes.h
  ${CMAKE_CURRENT_LIST_DIR}/XnsGrid.h
  ${CMAKE_CURRENT_LIST_DIR}/XnsGrid.cpp
)
