# Tests of the item grid (kestrix_add_qtest / kestrix_add_gtest with LABEL controls).
kestrix_add_gtest(GridWrapCellTextTest LABEL controls LIBS kestrix_controls SOURCES GridWrapCellTextTest.cpp)
kestrix_add_qtest(XnsGridEditTest LABEL controls LIBS kestrix_controls SOURCES XnsGridEditTest.cpp GridTestSupport.h)
kestrix_add_qtest(XnsGridDrawTest LABEL controls LIBS kestrix_controls SOURCES XnsGridDrawTest.cpp GridTestSupport.h)
