#pragma once

#include "core/Colors.h"

#include <QString>
#include <Qt>

#include <cstdint>

class QWidget;

namespace kestrix {

// Framework colours the controls start with, besides those of core's
// colors:: ($00BBGGRR, like every colour we keep). clBtnFace is the classic
// light-grey face of push buttons.
inline constexpr uint32_t clBlue = 0xFF0000;
inline constexpr uint32_t clMoneyGreen = 0xC0DCC0;
inline constexpr uint32_t clBtnFace = 0xF0F0F0;

// Horizontal text alignment; the order is the one forms and settings use.
enum TAlignment : int32_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Vertical placement of a text rectangle.
enum TTextLayout : int32_t { tlTop = 0, tlCenter = 1, tlBottom = 2 };

// Image placement of the flat buttons: left of the caption or above it.
enum TBBLayout2 : int32_t { bb2Left = 0, bb2Top = 1 };

// Case folding of typed text.
enum TEditCharCase : int32_t { ecNormal = 0, ecUpperCase = 1, ecLowerCase = 2 };

// What an edit asks of the input method (kana-kanji conversion). Only
// imDisable switches it off; imClose and the alphabet modes ask for Latin
// input; the other modes leave the choice to the user.
enum TImeMode : int32_t {
  imDisable = 0,
  imClose = 1,
  imOpen = 2,
  imDontCare = 3,
  imSAlpha = 4,
  imAlpha = 5,
  imHira = 6,
  imSKata = 7,
  imKata = 8,
  imChinese = 9,
  imSHanguel = 10,
  imHanguel = 11,
};

Qt::Alignment ToQtAlignment(TAlignment alignment);

// Applies an input-method mode to a widget that takes text.
void ApplyImeMode(QWidget* widget, TImeMode mode);

// The text without leading and trailing blanks and control characters
// (everything up to U+0020). Unlike QString::trimmed() it keeps ideographic
// spaces, which users type on purpose in Japanese names.
QString TrimBlanks(const QString& text);

} // namespace kestrix
