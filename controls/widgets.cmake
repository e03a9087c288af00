# Sources of the edits, buttons and move handle: target_sources(kestrix_controls PRIVATE ...)
