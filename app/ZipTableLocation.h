#pragma once

#include <QStringList>

namespace kestrix {

class ZipTableLoader;

// Where the program looks for its postal-code table, in order: beside the
// executable (where a user may put a newer table), then the installed data
// folder, found from the executable (<prefix>/bin/../share/kestrix) and as
// configured at build time.
QStringList ZipTableFolders();

// Finds the first table there for the loader to read once it is told to
// start (ZipTableLoader::Defer); without one the table stays empty.
void DeferLoadingZipTable(ZipTableLoader& loader);

} // namespace kestrix
