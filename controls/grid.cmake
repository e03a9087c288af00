# Sources of the item grid: target_sources(kestrix_controls PRIVATE ...)
