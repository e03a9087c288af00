#pragma once

#include <QStringList>
#include <QStringView>

namespace kestrix {

// Splits one line of comma-separated fields, as the item rows of a saved
// document and the postal-code file write them. Outside quotes a comma ends
// a field and a double quote starts a quoted part (the quote is dropped).
// Inside quotes two double quotes give one, a quote followed by a comma ends
// the field and the quoted part, any other quote is dropped, and commas are
// ordinary characters. An empty line has no fields; any other line has at
// least one. The line is split as it is, in UTF-16, so every character
// survives, and there is no limit on the length of a line or a field or on
// the number of fields.
QStringList SplitCsvFields(QStringView line);

// One field as a line writes it: between double quotes, a quote inside
// written twice. SplitCsvFields reads it back unchanged.
QString QuotedCsvField(const QString& text);

} // namespace kestrix
