#pragma once

#include <QString>

namespace kestrix {

// The database file that holds the settings and the history: the file named by
// KESTRIX_STORE when set, otherwise store.sqlite3 under the user's data folder.
QString StoreFilePath();

} // namespace kestrix
