# Tests of the item grid (kestrix_add_qtest / kestrix_add_gtest with LABEL controls).
kestrix_add_gtest(GridWrapCellTextTest LABEL controls LIBS kestrix_controls SOURCES GridWrapCellTextTest.cpp)
kestrix_add_qtest(XnsGridEditTest LABEL controls LIBS kestrix_controls SOURCES XnsGridEditTest.cpp GridTestSupport.h)
kestrix_add_qtest(XnsGridDrawTest LABEL controls LIBS kestrix_controls SOURCES XnsGridDrawTest.cpp GridTestSupport.h)
kestrix_add_qtest(XnsGridStoreTest LABEL controls LIBS kestrix_controls SOURCES XnsGridStoreTest.cpp GridTestSupport.h)

# A window with the page's item grid that saves a picture of itself (not a test).
add_executable(XnsGridDemo XnsGridDemo.cpp)
target_link_libraries(XnsGridDemo PRIVATE kestrix_controls)
