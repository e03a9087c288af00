#pragma once

#include <QString>

namespace kestrix {

// The database file that holds the settings and the history: the file named by
// KESTRIX_STORE when set, otherwise store.sqlite3 under the user's data folder.
// A relative KESTRIX_STORE is taken from the folder the program was started
// in, even after the program has changed its working folder: always an
// absolute path.
QString StoreFilePath();

// Remembers the working folder as the one the program was started in. main
// calls it first; otherwise the first StoreFilePath call does.
void RememberStartFolder();

} // namespace kestrix
