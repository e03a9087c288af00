#pragma once

#include <QStringList>

namespace kestrix {

class ZipTableLoader;

// Where the program looks for its postal-code table, in order: beside the
// executable (where a user may put a newer table), then the installed data
// folder, found from the executable (<prefix>/bin/../share/kestrix) and as
// configured at build time.
QStringList ZipTableFolders();

// Starts reading the first table found there in the background; without
// one the table stays empty.
void StartLoadingZipTable(ZipTableLoader& loader);

} // namespace kestrix
