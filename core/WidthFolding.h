#pragma once

#include <QChar>
#include <QString>

namespace kestrix {

// Folds one full-width character to its half-width form: kana become
// half-width katakana (voiced kana a letter plus its mark, so two
// characters), full-width letters, digits and symbols and the ideographic
// space become ASCII or half-width punctuation. Any other character is
// returned as it is.
QString ToHalfWidthChar(QChar c);

// Folds every character of text; the result can be longer than the text.
QString ToHalfWidth(const QString& text);

// Folds only what makes a number: full-width digits, minus, comma and point
// become ASCII, as ToHalfWidth folds them; every other character stays as it
// is, for the field's filter to judge.
QString ToHalfWidthNumber(const QString& text);

} // namespace kestrix
