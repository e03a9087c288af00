/*
 * A one-line edit field that shows numbers in a display form while idle and in a plain form while
 * the user edits them. The flag m_entered, set in focusInEvent and cleared in focusOutEvent, ties
 * it together: it selects the background colour, decides which conversion has run, and tells
 * paintEvent whether QLineEdit draws the text or the field draws it itself. UpdateTextRect
 * computes one text rectangle for both ways of drawing. Typed and composed characters pass the key
 * filter and OnKeyPress, and these as well as pasted text are cut to the maximum length before
 * they go in.
 */
#include "controls/BaseEdit.h"

#include "controls/BgrColor.h"
#include "controls/CompletionKeys.h"
#include "controls/FontFit.h"
#include "controls/NumberFormat.h"
#include "controls/TransparentImage.h"
#include "core/Characters.h"
#include "core/NumberText.h"
#include "core/WidthFolding.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrix {

namespace {

// Qt's own limit of a line edit; our MaxLength works below it.
constexpr int kLineEditCapacity = 32767;

bool IsAsciiLetter(QChar c)
{
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool KeyFilterAccepts(TEditKeyFilter filter, QChar c)
{
  // Backspace, Tab and Return carry control characters as their text. If a filter refused them,
  // keyPressEvent would have nothing left to keep and would swallow the key.
  if (IsControlChar(c))
    return true;
  switch (filter) {
  case TEditKeyFilter::None:
    return true;
  case TEditKeyFilter::Alphanumeric:
    return IsAsciiDigit(c) || IsAsciiLetter(c) || c == u'-' || c == u'_';
  case TEditKeyFilter::Number:
    return IsAsciiDigit(c) || c == u'.';
  case TEditKeyFilter::RealNumber:
    return IsAsciiDigit(c) || c == u'.' || c == u'-';
  case TEditKeyFilter::PostCode:
    return IsAsciiDigit(c) || c == u'-';
  case TEditKeyFilter::Date:
    return IsAsciiDigit(c) || c == u'/';
  case TEditKeyFilter::Code:
    return IsAsciiDigit(c) || IsAsciiLetter(c) || QStringLiteral("-_%+.*").contains(c);
  }
  return true;
}

// Reads a whole number, skipping commas wherever they stand and taking a minus sign only as the
// first character: "-1,234" gives -1234, while "12.5" and "1-2" give no value.
std::optional<int32_t> ReadIntegerText(const QString& text)
{
  if (text.isEmpty() || text.size() > 32)
    return std::nullopt;
  bool negative = false;
  int64_t value = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u',')
      continue;
    if (c == u'-' && i == 0) {
      negative = true;
      continue;
    }
    if (!IsAsciiDigit(c))
      return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
    // Checked after each digit, so the 64-bit value can't overflow. 2147483648 itself still passes
    // here, because with a minus sign it is INT32_MIN; the range check after the loop turns it
    // away when it is positive.
    if (value > int64_t(1) << 31)
      return std::nullopt;  // beyond 32 bits: no value rather than a wrapped one
  }
  if (negative)
    value = -value;
  // kNoIntValue is reserved to mean "no value", so a text that spells out that very number counts
  // as unreadable too.
  if (value > INT32_MAX || value < INT32_MIN || value == TBaseEdit::kNoIntValue)
    return std::nullopt;
  return int32_t(value);
}

QString IntegerWithSeparators(int32_t value)
{
  return AddThousandsSeparators(QString::number(value));
}

TBaseEdit::TBaseEdit(QWidget* parent) : QLineEdit(parent)
{
  // The border is drawn in paintEvent, in a colour that depends on the enabled state, so
  // QLineEdit's own frame is off.
  setFrame(false);
  QLineEdit::setMaxLength(kLineEditCapacity);
  // Dropped text would bypass the one-line and length rules of pasting.
  setAcceptDrops(false);
  resize(121, 20);
  // The handler is looked up at the time of the change, so it can be assigned after construction.
  // It also runs when code sets the text, including the conversions on entering and leaving.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (OnChange)
      OnChange(this);
  });
  ApplyImeMode(this, m_imeMode);
  ApplyStateLook();
  UpdateTextRect();
}

// Zero, or a negative length turned into zero, means no limit. The limit applies to text the user
// puts in; text set by code may be longer.
void TBaseEdit::setMaxLengthForTyping(int length)
{
  m_maxLength = std::max(0, length);
}

void TBaseEdit::setImeMode(TImeMode mode)
{
  m_imeMode = mode;
  ApplyImeMode(this, mode);
}

// Tells whether input is folded to half width before it is filtered. The four filters at the top
// accept only ASCII digits and a few signs, so they need folding whatever the data type is; with
// the others, m_numberInput or a numeric data type decides.
bool TBaseEdit::NumberInput() const
{
  switch (m_keyFilter) {
  case TEditKeyFilter::Number:
  case TEditKeyFilter::RealNumber:
  case TEditKeyFilter::PostCode:
  case TEditKeyFilter::Date:
    return true;
  case TEditKeyFilter::None:
  case TEditKeyFilter::Alphanumeric:
  case TEditKeyFilter::Code:
    break;
  }
  return m_numberInput || m_dataType != TEditDataType::String;
}

QVariant TBaseEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
  if (query == Qt::ImEnabled && m_imeMode == imDisable)
    return false;
  return QLineEdit::inputMethodQuery(query);
}

// Converts the text already in the field as well. Going back to ecNormal only affects later input,
// since the earlier case is not kept anywhere.
void TBaseEdit::setCharCase(TEditCharCase charCase)
{
  m_charCase = charCase;
  SetTextIfChanged(ApplyCharCase(text()));
  UpdateTextRect();
}

void TBaseEdit::setFontColor(uint32_t bgr)
{
  m_fontColor = bgr;
  ApplyPalette();
  update();
}

void TBaseEdit::setMargins(const QMargins& margins)
{
  m_margins = margins;
  UpdateTextRect();
}

void TBaseEdit::setAlignmentEdit(TAlignment alignment)
{
  m_alignmentEdit = alignment;
  ApplyStateLook();
  UpdateTextRect();
}

void TBaseEdit::setAlignmentReadOnly(TAlignment alignment)
{
  m_alignmentReadOnly = alignment;
  ApplyStateLook();
}

void TBaseEdit::setTextLayout(TTextLayout layout)
{
  m_layout = layout;
  UpdateTextRect();
}

void TBaseEdit::setBeBorder(bool on)
{
  m_beBorder = on;
  update();
}

void TBaseEdit::setBorderColor(uint32_t bgr)
{
  m_borderColor = bgr;
  update();
}

void TBaseEdit::setEnterColor(uint32_t bgr)
{
  m_enterColor = bgr;
  ApplyPalette();
  update();
}

void TBaseEdit::setExitColor(uint32_t bgr)
{
  m_exitColor = bgr;
  ApplyPalette();
  update();
}

void TBaseEdit::setReadOnlyColor(uint32_t bgr)
{
  m_readOnlyColor = bgr;
  ApplyPalette();
  update();
}

void TBaseEdit::setDx(int pixels)
{
  m_dx = pixels;
  update();
}

void TBaseEdit::setShrinkToFit(bool on)
{
  m_shrinkToFit = on;
  update();
}

void TBaseEdit::setFitInLines(bool on)
{
  m_fitInLines = on;
  update();
}

// Without m_fitInLines the result is the field's own font and the whole text as one line.
// Otherwise the fit may use the full height of the field, not just the height of m_textRect,
// because several lines can need more than the one-line rectangle.
FittedCellText TBaseEdit::ShownFit() const
{
  if (!m_fitInLines)
    return {font(), {text()}};
  return FitCellTextToFont(font(), text(), QSize(m_textRect.width(), height()));
}

void TBaseEdit::setDy(int pixels)
{
  m_dy = pixels;
  update();
}

void TBaseEdit::setUseComma(bool on)
{
  m_useComma = on;
  update();
}

void TBaseEdit::setNumberOfDecimal(int decimals)
{
  m_numberOfDecimal = decimals;
  update();
}

void TBaseEdit::setRoundType(int32_t mode)
{
  m_roundType = mode;
  update();
}

void TBaseEdit::setDataType(TEditDataType type)
{
  m_dataType = type;
  update();
}

void TBaseEdit::setFormat(const QString& format)
{
  m_format = format;
  update();
}

void TBaseEdit::setSrchIcon(const QImage& icon)
{
  // A QImage may wrap a pixel buffer owned by the caller; the deep copy lets the icon outlive that
  // buffer.
  m_srchIcon = icon.copy();
  update();
}

void TBaseEdit::setUseSrchIcon(bool on)
{
  m_useSrchIcon = on;
  update();
}

void TBaseEdit::setDisableFontColor(uint32_t bgr)
{
  m_disableFontColor = bgr;
  ApplyPalette();
  update();
}

void TBaseEdit::setDisableBorderColor(uint32_t bgr)
{
  m_disableBorderColor = bgr;
  update();
}

// Run whenever the read-only state or an alignment changes. QLineEdit gets the alignment for the
// time it draws the text itself; in the idle state paintEvent reads the alignment members
// directly.
void TBaseEdit::ApplyStateLook()
{
  const TAlignment alignment = isReadOnly() ? m_alignmentReadOnly : m_alignmentEdit;
  QLineEdit::setAlignment(ToQtAlignment(alignment) | Qt::AlignVCenter);
  ApplyPalette();
  update();
}

void TBaseEdit::ApplyPalette()
{
  QPalette palette = this->palette();
  const QColor back = BgrColor(CurrentBackColor());
  const QColor fore = BgrColor(isEnabled() ? m_fontColor : m_disableFontColor);
  // Setting a palette sends a change event and repaints, so an unchanged pair of colours stops
  // here.
  if (palette.color(QPalette::Base) == back && palette.color(QPalette::Text) == fore)
    return;
  // The same colours go into all three groups, so the field doesn't change its look when its
  // window goes to the back.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, back);
    palette.setColor(group, QPalette::Text, fore);
  }
  setPalette(palette);
}

// Read-only wins over focus: a read-only field keeps its colour even while the user is in it.
uint32_t TBaseEdit::CurrentBackColor() const
{
  if (isReadOnly())
    return m_readOnlyColor;
  return m_entered ? m_enterColor : m_exitColor;
}

QString TBaseEdit::TrimText() const
{
  return TrimBlanks(text());
}

bool TBaseEdit::IsEmptyText() const
{
  return TrimText().isEmpty();
}

QString TBaseEdit::RemoveCommas(const QString& text)
{
  QString result = text;
  result.remove(u',');
  return result;
}

// Blank text, text that isn't a whole number and a number outside the int range all give
// kNoIntValue. "1,234" gives 1234.
int32_t TBaseEdit::IntValue() const
{
  if (IsEmptyText())
    return kNoIntValue;
  bool ok = false;
  const int value = RemoveCommas(TrimText()).toInt(&ok, 10);
  return ok ? value : kNoIntValue;
}

// With m_useComma set, a value arriving while the user edits is dropped and not kept for later. A
// read-only field takes it even when it has the focus.
void TBaseEdit::SetIntValue(int32_t value)
{
  if (m_useComma) {
    // Separators would get in the way of the user's typing.
    if (m_entered && !isReadOnly())
      return;
    setText(value == kNoIntValue ? QString() : IntegerWithSeparators(value));
    return;
  }
  setText(value == kNoIntValue ? QString() : QString::number(value));
}

double TBaseEdit::RealValue() const
{
  if (IsEmptyText())
    return kNoRealValue;
  bool ok = false;
  const double value = RemoveCommas(TrimText()).toDouble(&ok);
  return ok && std::isfinite(value) ? value : kNoRealValue;
}

void TBaseEdit::SetRealValue(double value)
{
  // Unlike SetIntValue, a value set during editing is still shown, but through PlainRealForm and
  // thus without the added separators.
  if (m_useComma && !(m_entered && !isReadOnly())) {
    const Amount amount = value == kNoRealValue ? Amount() : Amount(value);
    // m_roundType is a plain integer, so anything other than Revalue and Round is passed on as
    // Omit.
    const int32_t mode = m_roundType == Revalue || m_roundType == Round ? m_roundType : int32_t(Omit);
    setText(AddThousandsSeparators(FormatAmount(amount, m_numberOfDecimal, mode, true)));
    return;
  }
  setText(PlainRealForm(value));
}

QString TBaseEdit::PlainRealForm(double value) const
{
  const Amount amount = value == kNoRealValue ? Amount() : Amount(value);
  const int32_t mode = m_roundType == Revalue || m_roundType == Round ? m_roundType : int32_t(Omit);
  const QString plain = FormatAmount(amount, m_numberOfDecimal, mode, true);
  if (m_format.isEmpty())
    return plain;
  // The rounded text is read back so that the format works on the rounded number and not on the
  // original value. If it doesn't read as a number the result is empty; if the format can't be
  // applied the plain text is used.
  const Amount reread = ReadAmount(plain);
  if (!reread)
    return QString();
  return FormatNumber(m_format, *reread).value_or(plain);
}

void TBaseEdit::ClearValue()
{
  setText(QString());
}

// Pieces before the last are kept as they are, even empty ones, while the last is trimmed and
// dropped when blank: "a,,b," split at "," gives "a", "" and "b". With an empty text or delimiter
// it returns false and leaves the list untouched.
bool TBaseEdit::SplitByText(QStringList& list, const QString& text, const QString& delimiter)
{
  if (text.isEmpty() || delimiter.isEmpty())
    return false;
  list.clear();
  const QStringList pieces = text.split(delimiter);
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
    list.append(pieces.at(i));
  const QString last = TrimBlanks(pieces.last());
  if (!last.isEmpty())
    list.append(last);
  return true;
}

QString TBaseEdit::IntegerEditingForm(int32_t value) const
{
  if (value == kNoIntValue)
    return QString();
  if (!m_format.isEmpty()) {
    if (auto formatted = FormatNumber(m_format, double(value)))
      return *formatted;
  }
  return QString::number(value);
}

QString TBaseEdit::RealEditingForm(Amount value) const
{
  if (!value)
    return QString();
  if (!m_format.isEmpty()) {
    if (auto formatted = FormatNumber(m_format, *value))
      return *formatted;
  }
  return StoredText(value);
}

// QLineEdit's setText clears the undo history and moves the cursor even when the text is the same,
// so an equal text is not set again.
void TBaseEdit::SetTextIfChanged(const QString& text)
{
  if (this->text() != text)
    setText(text);
}

// Brings the display form back to one that is easy to edit: an integer field without a format
// turns "1,234" into "1234". A numeric field whose text can't be read becomes empty.
void TBaseEdit::ConvertForEntering()
{
  switch (m_dataType) {
  case TEditDataType::Real:
    SetTextIfChanged(RealEditingForm(ReadAmount(text())));
    break;
  case TEditDataType::Integer:
    SetTextIfChanged(IntegerEditingForm(ReadIntegerText(text()).value_or(kNoIntValue)));
    break;
  case TEditDataType::String:
    break;
  }
}

// The counterpart of ConvertForEntering. m_useComma takes precedence over m_format, and with
// either of them a text that can't be read as a number is cleared. With neither, the text stays as
// typed.
void TBaseEdit::ConvertForLeaving()
{
  if (m_dataType == TEditDataType::String)
    return;
  const bool real = m_dataType == TEditDataType::Real;
  if (m_useComma) {
    if (real) {
      const Amount value = ReadAmount(text());
      SetTextIfChanged(value ? AddThousandsSeparators(FormatAmount(value, 2, Omit, true)) : QString());
    } else {
      const auto value = ReadIntegerText(text());
      SetTextIfChanged(value ? IntegerWithSeparators(*value) : QString());
    }
    return;
  }
  if (m_format.isEmpty())
    return;
  std::optional<double> value;
  if (real)
    value = ReadAmount(text());
  else if (const auto whole = ReadIntegerText(text()))
    value = double(*whole);
  if (!value) {
    SetTextIfChanged(QString());
    return;
  }
  if (const auto formatted = FormatNumber(m_format, *value))
    SetTextIfChanged(*formatted);
}

QString TBaseEdit::FitToMaxLength(const QString& text) const
{
  if (m_maxLength <= 0)
    return text;
  // The insertion will replace the selection, so selected characters don't count. With a limit of
  // 10, a text of 8 and 3 of them selected, 5 are kept and 5 more fit. A text already over the
  // limit leaves room for none.
  const qsizetype kept = this->text().size() - selectedText().size();
  return text.left(std::max<qsizetype>(0, m_maxLength - kept));
}

QString TBaseEdit::ApplyCharCase(const QString& text) const
{
  switch (m_charCase) {
  case ecUpperCase:
    return text.toUpper();
  case ecLowerCase:
    return text.toLower();
  case ecNormal:
    break;
  }
  return text;
}

void TBaseEdit::InsertTyped(QString text)
{
  text = ApplyCharCase(FitToMaxLength(text));
  if (!text.isEmpty())
    insert(text);
}

void TBaseEdit::Paste(QClipboard::Mode mode)
{
  if (isReadOnly())
    return;
  QString clip = QGuiApplication::clipboard()->text(mode);
  // A one-line field takes the first line only. The carriage return of a
  // CR LF pair goes too: kept, it would be an invisible character stored
  // and printed with the document.
  const qsizetype lineFeed = clip.indexOf(u'\n');
  // For "abc", CR, LF, "def" the line feed is at index 4; cutting there leaves "abc" and the CR,
  // which is then removed.
  if (lineFeed >= 0) {
    clip.truncate(lineFeed);
    if (clip.endsWith(u'\r'))
      clip.chop(1);
  }
  if (NumberInput())
    clip = ToHalfWidthNumber(clip);
  clip = FitToMaxLength(clip);
  // Inserting an empty text deletes the selection, so pasting an empty first line over selected
  // text still replaces it.
  if (!clip.isEmpty() || hasSelectedText())
    insert(clip);
}

void TBaseEdit::UpdateTextRect()
{
  // Without a parent there is nothing to lay out yet; event() calls this again on ParentChange.
  if (!parentWidget())
    return;
  const QRect client = rect();
  const int b = m_beBorder ? 1 : 0;
  const int left = client.left() + m_margins.left();
  const int right = client.left() + client.width() - m_margins.right();
  const int clientBottom = client.top() + client.height();
  int top = 0;
  int bottom = 0;
  const QFontMetrics metrics(font());
  const int h = metrics.height();
  switch (m_layout) {
  case tlTop:
    top = client.top() + (m_margins.top() - 2) + b;
    bottom = clientBottom - (m_margins.bottom() - 2) - b;
    break;
  case tlBottom:
    top = clientBottom - h - m_margins.bottom();
    bottom = clientBottom - m_margins.bottom();
    break;
  // The spare height is split evenly: a field 20 high with a font 14 high gives top 3 and bottom
  // 17. When the font is taller than the field, top goes negative, and the text margins below are
  // held at 0.
  case tlCenter: {
    const int spare = client.height() - h;
    top = client.top() + spare / 2;
    bottom = clientBottom - spare / 2;
    break;
  }
  }
  m_textRect = QRect(left, top, right - left, bottom - top);
  // QLineEdit adds 2 pixels of its own left and right of the text; taking
  // them off keeps the text where it was painted before the focus came.
  setTextMargins(std::max(0, left - 2), std::max(0, top), std::max(0, width() - right - 2),
                 std::max(0, height() - bottom));
  update();
}

bool TBaseEdit::event(QEvent* event)
{
  // The handler sees the event before the field or QLineEdit acts on it.
  if (OnWndProc)
    OnWndProc(this, *event);
  const bool handled = QLineEdit::event(event);
  if (event->type() == QEvent::ParentChange)
    UpdateTextRect();
  return handled;
}

void TBaseEdit::resizeEvent(QResizeEvent*)
{
  UpdateTextRect();
}

void TBaseEdit::moveEvent(QMoveEvent*)
{
  UpdateTextRect();
}

void TBaseEdit::changeEvent(QEvent* event)
{
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    UpdateTextRect();
  } else if (event->type() == QEvent::EnabledChange) {
    ApplyPalette();
  } else if (event->type() == QEvent::ReadOnlyChange) {
    // QLineEdit switches the input method with the read-only state.
    ApplyImeMode(this, m_imeMode);
    ApplyStateLook();
  }
}

void TBaseEdit::paintEvent(QPaintEvent* event)
{
  const QColor border = BgrColor(isEnabled() ? m_borderColor : m_disableBorderColor);
  // While the user is in the field, QLineEdit draws the text, cursor and selection using the
  // palette and text margins set earlier. The border comes afterwards, as the base painting would
  // cover it.
  if (m_entered) {
    QLineEdit::paintEvent(event);
    if (m_beBorder) {
      QPainter painter(this);
      painter.setPen(border);
      painter.setBrush(Qt::NoBrush);
      // An outline one pixel wide reaches one pixel beyond the rectangle's size on the right and
      // bottom. For a field of 121 by 20 the rectangle must be 120 by 19, or those two sides would
      // fall outside.
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    return;
  }

  QPainter painter(this);
  const QColor back = BgrColor(CurrentBackColor());
  if (m_beBorder) {
    painter.setPen(border);
    painter.setBrush(back);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  } else {
    painter.fillRect(rect(), back);
  }

  const QString shown = text();
  if (shown.isEmpty()) {
    if (m_useSrchIcon && HasImage(m_srchIcon)) {
      const QPoint at(width() - m_srchIcon.width() - 1, (height() - m_srchIcon.height()) / 2);
      painter.drawImage(at, TransparentImage(m_srchIcon));
    }
    return;
  }

  painter.setPen(BgrColor(isEnabled() ? m_fontColor : m_disableFontColor));
  if (m_fitInLines) {
    const FittedCellText fitted = ShownFit();
    // A fit that ends in a single line falls through to the ordinary drawing below, which then
    // uses the fitted font.
    if (fitted.lines.size() > 1) {
      // One character height apart, as the rule measured them, the block
      // centred in the field by its ink's reach, as the item cells do.
      painter.setFont(fitted.font);
      painter.setClipRect(QRect(m_textRect.left(), 0, m_textRect.width(), height()));
      const QFontMetrics metrics(fitted.font);
      // pixelSize is -1 for a font set in points; the font's height then serves as the line step.
      const int L = fitted.font.pixelSize() > 0 ? fitted.font.pixelSize() : metrics.height();
      // The last line needs its full height, the others only one step each. Three lines with a
      // step of 10 and a height of 14 make 2 * 10 + 14 = 34, which in a field 40 high starts at 3.
      const int block = int(fitted.lines.size() - 1) * L + metrics.height();
      const int blockTop = std::max(height() - block, 0) / 2;
      const bool right = (isReadOnly() ? m_alignmentReadOnly : m_alignmentEdit) == taRightJustify;
      for (qsizetype k = 0; k < fitted.lines.size(); ++k) {
        const int free = std::max(m_textRect.width() - metrics.horizontalAdvance(fitted.lines[k]), 0);
        painter.drawText(m_textRect.left() + (right ? free : 0), blockTop + int(k) * L + metrics.ascent(),
                         fitted.lines[k]);
      }
      return;
    }
  }

  // Only the width counts: the field's own font fills its line as it always did.
  const int lineHeight = std::max(m_textRect.height(), QFontMetrics(font()).height());
  const QFont shownFont = m_fitInLines     ? ShownFit().font
                          : m_shrinkToFit ? FontToFit(font(), {shown}, QSize(m_textRect.width(), lineHeight))
                                          : font();
  const bool shrunk = shownFont != font();
  const QFontMetrics metrics(shownFont);
  const int textWidth = metrics.horizontalAdvance(shown);
  const int left = m_textRect.left();
  const int right = m_textRect.left() + m_textRect.width();
  int x = left + m_dx;
  switch (isReadOnly() ? m_alignmentReadOnly : m_alignmentEdit) {
  case taRightJustify:
    x = right - textWidth;
    break;
  case taCenter:
    x = left + m_textRect.width() / 2 - textWidth / 2;
    break;
  case taLeftJustify:
    break;
  }
  painter.setClipRect(m_textRect);
  painter.setFont(shownFont);
  // A smaller font sits in the middle of the line the field's own font fills.
  const int top = shrunk ? m_textRect.top() + m_dy + (QFontMetrics(font()).height() - metrics.height()) / 2
                         : m_textRect.top() + m_dy;
  // drawText expects the baseline, hence the ascent. For a shrunk font of height 14 in a line of
  // 20, top has already been moved down by 3.
  painter.drawText(x + m_dx, top + metrics.ascent(), shown);
}

void TBaseEdit::focusInEvent(QFocusEvent* event)
{
  if (m_entered) {
    // The window came back to the front; the field never left.
    QLineEdit::focusInEvent(event);
    return;
  }
  // Set before ApplyPalette, which picks the entered colour by this flag, and before the
  // conversion, whose text change can call OnChange.
  m_entered = true;
  m_inputMethod.FocusIn();
  ApplyPalette();
  if (!isReadOnly())
    ConvertForEntering();
  QLineEdit::focusInEvent(event);
  // Selecting comes after the conversion and the base handler, since setting the text drops a
  // selection. OnEnter runs last and finds the field in its final state.
  if (m_autoSelect && !text().isEmpty() && !isReadOnly() && isEnabled())
    selectAll();
  else
    deselect();
  update();
  if (OnEnter)
    OnEnter(this);
}

void TBaseEdit::focusOutEvent(QFocusEvent* event)
{
  const auto reason = event->reason();
  // Switching windows or opening a popup, such as the context menu, is not leaving: m_entered
  // stays set, the text keeps its editing form and OnExit isn't called. focusInEvent relies on
  // this when the focus returns.
  if (!m_entered || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
    QLineEdit::focusOutEvent(event);
    return;
  }
  // Text still being composed is the user's: it stays here, once, whether
  // or not the input method commits it on the way.
  const QString composing = m_inputMethod.FocusOut();
  if (!composing.isEmpty()) {
    QInputMethodEvent commit;
    commit.setCommitString(composing);
    // Done while m_entered is still set and before ConvertForLeaving, so the composed characters
    // are filtered and become part of the number that is converted.
    CommitComposition(commit);
  }
  m_entered = false;
  setCursorPosition(0);
  deselect();
  ApplyPalette();
  if (!isReadOnly())
    ConvertForLeaving();
  QLineEdit::focusOutEvent(event);
  // Set a second time because the conversion may have replaced the text, which puts the cursor at
  // its end.
  setCursorPosition(0);
  update();
  if (OnExit)
    OnExit(this);
}

// The order of the checks is part of the behaviour: completer popup, OnKeyDown, blocked Return,
// then the characters with filter and OnKeyPress, then paste, and last QLineEdit. A step that
// consumes the key keeps the later ones from seeing it.
void TBaseEdit::keyPressEvent(QKeyEvent* event)
{
  // While a completer offers entries, its popup takes the keys that take one
  // or close it.
  if (completer() && completer()->popup()->isVisible() && IsCompletionPopupKey(event->key())) {
    event->ignore();
    return;
  }
  m_inputMethod.KeyPressed();
  int key = event->key();
  if (OnKeyDown) {
    OnKeyDown(this, key, event->modifiers());
    // The handler swallows a key by setting it to 0. Other changes to it have no effect, as the
    // code below reads the key from the event again.
    if (key == 0) {
      event->accept();
      return;
    }
  }

  const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (m_blockReturnKey && isReturn) {
    // Accepting the event keeps Return from travelling on to the parent, where a dialog could take
    // it for its default button.
    event->accept();
    return;
  }

  const QString original = event->text();
  const QString typed = NumberInput() ? ToHalfWidthNumber(original) : original;
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Ctrl with Alt is left out because AltGr is reported that way on Windows and types ordinary
  // characters.
  const bool shortcut = ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) || (mods & Qt::MetaModifier);
  if (shortcut && !typed.isEmpty()) {
    // Ctrl+letter is the control character of that letter (Ctrl+V is 22),
    // whatever text the platform attaches: never filtered, and handed to
    // OnKeyPress in that form.
    const QChar letter = typed.at(0).toUpper();
    QChar key;
    if (IsControlChar(letter))
      key = letter;
    else if (letter >= u'@' && letter <= u'_')
      key = QChar(letter.unicode() - 0x40);
    if (!key.isNull() && OnKeyPress) {
      OnKeyPress(this, key);
      if (key.isNull()) {
        event->accept();
        return;
      }
    }
  } else if (!typed.isEmpty()) {
    QString kept;
    for (QChar c : typed) {
      if (!KeyFilterAccepts(m_keyFilter, c))
        continue;
      if (OnKeyPress) {
        // The handler may replace the character, and the replacement is what goes in; setting it
        // to null drops it.
        OnKeyPress(this, c);
        if (c.isNull())
          continue;
      }
      kept += c;
    }
    if (kept.isEmpty()) {
      event->accept();
      return;
    }
    const bool printable = !IsControlChar(kept.at(0));
    // The field inserts the text itself only when it differs from the event's text or a length
    // limit or case rule applies. Otherwise QLineEdit handles the original event below.
    if (printable && !isReadOnly() && (kept != original || m_maxLength > 0 || m_charCase != ecNormal)) {
      InsertTyped(kept);
      event->accept();
      return;
    }
    // QLineEdit would act on the original key, not on the changed one, so a control character
    // altered on the way ends here.
    if (!printable && kept != original) {
      event->accept();
      return;
    }
  }

  // Checked after OnKeyPress, so a handler that clears the Ctrl+V character also stops the paste.
  // QLineEdit's own paste would skip the one-line rule.
  if (event->matches(QKeySequence::Paste)) {
    Paste();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TBaseEdit::keyReleaseEvent(QKeyEvent* event)
{
  int key = event->key();
  if (OnKeyUp) {
    OnKeyUp(this, key, event->modifiers());
    if (key == 0) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyReleaseEvent(event);
}

void TBaseEdit::inputMethodEvent(QInputMethodEvent* event)
{
  // A refused event is accepted and dropped, so neither its text nor its composition reaches the
  // field.
  if (!m_inputMethod.Takes(*event)) {
    event->accept();
    return;
  }
  CommitComposition(*event);
}

void TBaseEdit::CommitComposition(QInputMethodEvent& event)
{
  const QString committed = event.commitString();
  // Without committed text the event only updates the composition, which QLineEdit shows; the
  // rules below apply once characters are committed.
  if (committed.isEmpty() || isReadOnly()) {
    QLineEdit::inputMethodEvent(&event);
    return;
  }
  // Composed text is typing too: a number field folds it, the key filter
  // and OnKeyPress judge each character as they judge a typed one.
  QString kept;
  for (QChar c : NumberInput() ? ToHalfWidthNumber(committed) : committed) {
    if (!KeyFilterAccepts(m_keyFilter, c))
      continue;
    if (OnKeyPress && !IsControlChar(c)) {
      OnKeyPress(this, c);
      if (c.isNull())
        continue;
    }
    kept += c;
  }
  kept = ApplyCharCase(FitToMaxLength(kept));
  if (kept == committed) {
    QLineEdit::inputMethodEvent(&event);
    return;
  }
  // The new event keeps the composition, its attributes and the replacement range and changes only
  // the text. It is sent even when nothing was kept, so that the finished composition disappears
  // from the field.
  QInputMethodEvent filtered(event.preeditString(), event.attributes());
  filtered.setCommitString(kept, event.replacementStart(), event.replacementLength());
  QLineEdit::inputMethodEvent(&filtered);
}

void TBaseEdit::mousePressEvent(QMouseEvent* event)
{
  if (OnMouseDown) {
    const QPoint p = event->position().toPoint();
    OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
  }
  m_clickPending = event->button() == Qt::LeftButton;
  QLineEdit::mousePressEvent(event);
}

void TBaseEdit::mouseMoveEvent(QMouseEvent* event)
{
  if (OnMouseMove) {
    const QPoint p = event->position().toPoint();
    OnMouseMove(this, event->modifiers(), p.x(), p.y());
  }
  QLineEdit::mouseMoveEvent(event);
}

void TBaseEdit::mouseReleaseEvent(QMouseEvent* event)
{
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    // The X11 selection paste follows the same one-line rule.
    if (!isReadOnly()) {
      // Dropping the selection first makes the paste insert at the cursor instead of replacing the
      // selected text. QLineEdit's release handler is skipped in this branch because it would
      // paste as well.
      deselect();
      Paste(QClipboard::Selection);
    }
  } else {
    QLineEdit::mouseReleaseEvent(event);
  }
  if (OnMouseUp)
    OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
  // A click needs the left button pressed in the field and released inside it. The flag is cleared
  // before OnClick runs, and OnMouseUp comes before OnClick.
  const bool click = m_clickPending && event->button() == Qt::LeftButton && rect().contains(p);
  m_clickPending = false;
  if (click && OnClick)
    OnClick(this);
}

// Doesn't set m_clickPending, so the release that ends a double click causes no second OnClick.
void TBaseEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
  QLineEdit::mouseDoubleClickEvent(event);
  if (OnDblClick)
    OnDblClick(this);
}

void TBaseEdit::contextMenuEvent(QContextMenuEvent* event)
{
  QMenu* menu = createStandardContextMenu();
  // The standard menu's paste goes through our one-line paste instead. Qt
  // connects that action by name in some versions and by pointer in others.
  for (QAction* action : menu->actions()) {
    const bool byPointer = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
    const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
    // Disconnecting succeeds only for an action that was tied to QLineEdit's paste, and this is
    // how the paste entry is found without relying on its text or position.
    if (byPointer || byName)
      connect(action, &QAction::triggered, this, [this] { Paste(); });
  }
  // popup returns at once while the menu is still open, so the menu has to delete itself when it
  // closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

} // namespace kestrix
