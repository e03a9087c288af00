# Tests of the edits, buttons and move handle (kestrix_add_qtest with LABEL controls).
