# Tests of the item grid (kestrix_add_qtest / kestrix_add_gtest with LABEL controls).
