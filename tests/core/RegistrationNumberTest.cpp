/*
 * Checks how a typed registration number is brought to one form, T followed by thirteen half-width
 * digits, or refused. Width, letter case, hyphens and blanks are forgiven; a wrong digit count,
 * another letter or a misplaced T is not.
 */
#include "core/RegistrationNumber.h"

#include <gtest/gtest.h>

using namespace kestrix;

TEST(RegistrationNumber, TheLetterTAndThirteenDigits)
{
  const QString number = QStringLiteral("T1234567890123");
  struct Case {
    const char* name;
    QString typed;
    // Two empty outcomes must stay apart: an optional holding an empty string means that no number
    // was given, which is acceptable, while nullopt means that something was typed but cannot be
    // read as a number.
    std::optional<QString> read;
  };
  const Case cases[] = {
      {"well formed", number, number},
      {"full width, as an input method types it", QStringLiteral("Ｔ１２３４５６７８９０１２３"), number},
      {"lower-case t", QStringLiteral("t1234567890123"), number},
      {"hyphens and blanks between the digits", QStringLiteral(" T-1234-5678-90123　"), number},
      {"full-width hyphens", QStringLiteral("Ｔ－１２３４－５６７８－９０１２３"), number},
      {"empty: no number", QString(), QString()},
      {"blanks only: no number", QStringLiteral(" 　"), QString()},
      {"twelve digits", QStringLiteral("T123456789012"), std::nullopt},
      {"fourteen digits", QStringLiteral("T12345678901234"), std::nullopt},
      {"letters among the digits", QStringLiteral("T12345678901AB"), std::nullopt},
      {"without the T", QStringLiteral("1234567890123"), std::nullopt},
      {"another letter first", QStringLiteral("S1234567890123"), std::nullopt},
      {"the T after the digits", QStringLiteral("1234567890123T"), std::nullopt},
      {"a point inside", QStringLiteral("T123456.890123"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRegistrationNumber(c.typed), c.read);
  }
}
