#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace kestrix {

class RegIniFile;

// The number pattern of a kind (see core/DocumentNumberPattern); empty when
// the user set none, and then documents are numbered by hand as always.
QString ReadNumberPattern(const RegIniFile& ini, int32_t kind);
void WriteNumberPattern(RegIniFile& ini, int32_t kind, const QString& pattern);

// Takes the next number of the kind's pattern for a document dated date, or
// an empty text when the kind has no pattern (or one without a counter).
// The counter of the pattern's period is advanced in the store and never
// goes back, so a number is never given twice, not even after its document
// was deleted; a number that a document of the kind already carries (typed by
// hand) is passed over. Call it inside the unit of work that saves the
// document: it takes the store's write lock before it reads the counter, so
// two windows on one store never take the same number. Raises StoreError.
QString TakeDocumentNumber(int32_t kind, const QDate& date);

// The keys of the stored documents other than exceptKey that carry that
// number and are of that kind; an entry saved before documents kept their
// kind counts as any kind, as it opens as the kind the page shows.
QStringList DocumentsWithNumber(int32_t kind, const QString& number, const QString& exceptKey);

} // namespace kestrix
