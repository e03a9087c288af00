#pragma once

#include <QString>

#include <optional>

namespace kestrix {

// The registration number of a business that issues qualified invoices: "T"
// and thirteen digits.
inline constexpr int kRegistrationNumberDigits = 13;

// The registration number a typed text stands for. Full-width letters and
// digits count like half-width ones, a lower-case "t" like "T", and blanks
// and hyphens typed between the digits are left out, so "Ｔ１２３４-…" and
// "T 1234 …" read alike. An empty (or blank) text is no number at all and
// gives the empty text; anything else that is not "T" and thirteen digits
// gives none.
std::optional<QString> ReadRegistrationNumber(const QString& text);

// The message that asks for a well-formed number.
QString RegistrationNumberRefusal();

} // namespace kestrix
