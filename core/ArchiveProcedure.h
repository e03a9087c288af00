#pragma once

#include <QString>

namespace kestrix {

// A sample of the written rules a small business keeps for correcting and
// deleting the documents it sent as electronic data, adapted to how this
// program archives them. Blanks to fill in are shown as "＿＿＿＿"; the
// archive folder is named as the options set it.
QString ArchiveProcedureText(const QString& archiveFolder);

} // namespace kestrix
