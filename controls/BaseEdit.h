#pragma once

#include "controls/ControlTypes.h"
#include "controls/FontFit.h"
#include "controls/InputMethodGuard.h"
#include "core/Amount.h"

#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace kestrix {

// Which characters typing may enter.
enum class TEditKeyFilter : int32_t {
  None = 0,
  Alphanumeric = 1,
  Number = 2,
  RealNumber = 3,
  PostCode = 4,
  Date = 5,
  Code = 6,
};

// How the text of a field is interpreted.
enum class TEditDataType : int32_t { String = 0, Integer = 1, Real = 2 };

// The one-line field of the page and the dialogs. It filters typed keys per
// field kind, converts integer and real fields between an editing form (on
// entering) and a display form (on leaving), colours its background by
// focus and read-only state, and paints its text itself while unfocused,
// inside a text rectangle of its own.
class TBaseEdit : public QLineEdit
{
  Q_OBJECT

public:
  // "No value" of IntValue and RealValue where it must travel as a plain number.
  static constexpr int32_t kNoIntValue = -2147483647;
  static constexpr double kNoRealValue = kNoAmountMarker;

  explicit TBaseEdit(QWidget* parent = nullptr);

  // 0 means no limit. It limits typing and pasting only: a text set by the
  // program (a loaded document) is never cut, as QLineEdit::setMaxLength
  // would cut it.
  int MaxLength() const { return m_maxLength; }
  void setMaxLengthForTyping(int length);
  TImeMode ImeMode() const { return m_imeMode; }
  void setImeMode(TImeMode mode);
  bool AutoSelect() const { return m_autoSelect; }
  void setAutoSelect(bool on) { m_autoSelect = on; }
  TEditCharCase CharCase() const { return m_charCase; }
  void setCharCase(TEditCharCase charCase);
  // Colour of the text while enabled.
  uint32_t FontColor() const { return m_fontColor; }
  void setFontColor(uint32_t bgr);
  // Space kept free around the text rectangle; 3 pixels on every side.
  QMargins Margins() const { return m_margins; }
  void setMargins(const QMargins& margins);

  TAlignment AlignmentEdit() const { return m_alignmentEdit; }
  void setAlignmentEdit(TAlignment alignment);
  TAlignment AlignmentReadOnly() const { return m_alignmentReadOnly; }
  void setAlignmentReadOnly(TAlignment alignment);
  // Vertical placement of the text rectangle.
  TTextLayout TextLayout() const { return m_layout; }
  void setTextLayout(TTextLayout layout);
  // QLineEdit::setReadOnly also switches the colour and the alignment.
  bool BeBorder() const { return m_beBorder; }
  void setBeBorder(bool on);
  uint32_t BorderColor() const { return m_borderColor; }
  void setBorderColor(uint32_t bgr);
  uint32_t EnterColor() const { return m_enterColor; }
  void setEnterColor(uint32_t bgr);
  uint32_t ExitColor() const { return m_exitColor; }
  void setExitColor(uint32_t bgr);
  uint32_t ReadOnlyColor() const { return m_readOnlyColor; }
  void setReadOnlyColor(uint32_t bgr);
  int dx() const { return m_dx; }
  void setDx(int pixels);
  int dy() const { return m_dy; }
  void setDy(int pixels);
  // Outside editing, a text wider than the field is drawn smaller, by the
  // rule the item cells shrink with, rather than cut (off by default).
  bool shrinkToFit() const { return m_shrinkToFit; }
  void setShrinkToFit(bool on);
  // Outside editing, a text too long for the field is drawn by the rule the
  // item cells follow on screen and paper (FitCellText): smaller, down to
  // half its size, then broken into the lines the field's height holds, in
  // the text rectangle's width over the field's whole height (off by
  // default). ShownFit says how it is drawn now.
  bool fitInLines() const { return m_fitInLines; }
  void setFitInLines(bool on);
  FittedCellText ShownFit() const;
  TEditKeyFilter KeyFilter() const { return m_keyFilter; }
  void setKeyFilter(TEditKeyFilter filter) { m_keyFilter = filter; }
  // Whether the field takes a number. Its typed, composed and pasted
  // full-width digits, minus, comma and point then arrive as ASCII, before
  // the key filter and OnKeyPress judge them. The numeric key filters and
  // data types make a number field by themselves.
  bool NumberInput() const;
  void setNumberInput(bool on) { m_numberInput = on; }
  bool UseComma() const { return m_useComma; }
  void setUseComma(bool on);
  int NumberOfDecimal() const { return m_numberOfDecimal; }
  void setNumberOfDecimal(int decimals);
  int32_t RoundType() const { return m_roundType; }
  void setRoundType(int32_t mode);
  TEditDataType DataType() const { return m_dataType; }
  void setDataType(TEditDataType type);
  bool BlockReturnKey() const { return m_blockReturnKey; }
  void setBlockReturnKey(bool on) { m_blockReturnKey = on; }
  // A printf-style number format with exactly one numeric conversion (see
  // FormatNumber); empty, or not such a format, keeps the built-in forms.
  QString Format() const { return m_format; }
  void setFormat(const QString& format);
  QImage SrchIcon() const { return m_srchIcon; }
  void setSrchIcon(const QImage& icon);
  bool UseSrchIcon() const { return m_useSrchIcon; }
  void setUseSrchIcon(bool on);
  uint32_t DisableFontColor() const { return m_disableFontColor; }
  void setDisableFontColor(uint32_t bgr);
  uint32_t DisableBorderColor() const { return m_disableBorderColor; }
  void setDisableBorderColor(uint32_t bgr);

  QString TrimText() const;
  QRect TextRect() const { return m_textRect; }
  void UpdateTextRect();
  uint32_t CurrentBackColor() const;
  bool IsEmptyText() const;
  static QString RemoveCommas(const QString& text);
  int32_t IntValue() const;
  void SetIntValue(int32_t value);
  double RealValue() const;
  void SetRealValue(double value);
  void ClearValue();
  static bool SplitByText(QStringList& list, const QString& text, const QString& delimiter);
  // Pastes the clipboard's first line over the selection.
  void Paste(QClipboard::Mode mode = QClipboard::Clipboard);
  // Whether the field has been entered and not yet left.
  bool Entered() const { return m_entered; }

  // With ImeMode imDisable the field tells the input method it takes no
  // input: the attribute alone does not, as QLineEdit answers the query itself.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  using QLineEdit::inputMethodQuery;

  // Raised for every event before the field handles it.
  std::function<void(QObject* Sender, QEvent& Message)> OnWndProc;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseDown;
  std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseUp;
  std::function<void(QObject* Sender)> OnEnter;
  std::function<void(QObject* Sender)> OnExit;
  // Key is a Qt::Key code; setting it to 0 consumes the key.
  std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
  std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyUp;
  std::function<void(QObject* Sender)> OnChange;
  std::function<void(QObject* Sender)> OnClick;
  std::function<void(QObject* Sender)> OnDblClick;
  // Key is the typed character; setting it to 0 drops it.
  std::function<void(QObject* Sender, QChar& Key)> OnKeyPress;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void ApplyStateLook();
  void ApplyPalette();
  void SetTextIfChanged(const QString& text);
  void InsertTyped(QString text);
  // Hands a commit to the line edit as typing: folded, filtered, cut.
  void CommitComposition(QInputMethodEvent& event);
  QString FitToMaxLength(const QString& text) const;
  QString ApplyCharCase(const QString& text) const;
  QString IntegerEditingForm(int32_t value) const;
  QString RealEditingForm(Amount value) const;
  QString PlainRealForm(double value) const;
  void ConvertForEntering();
  void ConvertForLeaving();

  int m_maxLength = 0;
  TImeMode m_imeMode = imDontCare;
  bool m_autoSelect = true;
  TEditCharCase m_charCase = ecNormal;
  uint32_t m_fontColor = colors::Black;
  QMargins m_margins{3, 3, 3, 3};
  TAlignment m_alignmentEdit = taLeftJustify;
  TAlignment m_alignmentReadOnly = taLeftJustify;
  TTextLayout m_layout = tlCenter;
  bool m_beBorder = true;
  uint32_t m_borderColor = colors::Gray;
  uint32_t m_enterColor = colors::White;
  uint32_t m_exitColor = colors::White;
  uint32_t m_readOnlyColor = colors::Silver;
  int m_dx = 0;
  int m_dy = 0;
  bool m_shrinkToFit = false;
  bool m_fitInLines = false;
  TEditKeyFilter m_keyFilter = TEditKeyFilter::None;
  bool m_numberInput = false;
  InputMethodGuard m_inputMethod;
  bool m_useComma = false;
  int m_numberOfDecimal = 0;
  int32_t m_roundType = Omit;
  TEditDataType m_dataType = TEditDataType::String;
  bool m_blockReturnKey = true;
  QString m_format;
  QImage m_srchIcon;
  bool m_useSrchIcon = false;
  uint32_t m_disableFontColor = colors::Gray;
  uint32_t m_disableBorderColor = colors::Silver;
  QRect m_textRect;
  bool m_entered = false;
  bool m_clickPending = false;
};

// Whether typing may enter c under filter; control characters always pass.
bool KeyFilterAccepts(TEditKeyFilter filter, QChar c);

// Reads a whole number as a number field does on entering: "," skipped, "-"
// only first, nothing but digits otherwise, at most 32 characters; a text of
// commas only reads as 0. No value for the empty text, anything unreadable,
// and numbers beyond 32 bits.
std::optional<int32_t> ReadIntegerText(const QString& text);

// The whole number with a "," before every group of three digits.
QString IntegerWithSeparators(int32_t value);

} // namespace kestrix
