#pragma once

#include "controls/ControlTypes.h"
#include "controls/InputMethodGuard.h"

#include <QFont>
#include <QPen>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QInputMethodEvent;
class QLineEdit;

namespace kestrix {

// A self-painted box for an amount (subtotal, tax, total): the value is drawn
// as text, optionally framed, in character columns or with a placeholder.
// Only while the box has the keyboard focus does an inner one-line edit
// appear; it takes the value on entering and gives it back on leaving.
class TBorderEdit : public QWidget
{
  Q_OBJECT

public:
  explicit TBorderEdit(QWidget* parent = nullptr);

  // The value: the inner edit's text while editing, the stored text otherwise.
  // Writing while not editing raises no OnChange.
  QString Text() const;
  void setText(const QString& text);

  bool CanUndo() const;
  int SelLength() const;
  void setSelLength(int length);
  TImeMode ImeMode() const { return m_imeMode; }
  void setImeMode(TImeMode mode);
  QLineEdit* Edit() const { return m_edit; }
  // Whether the box takes a number: typed and composed full-width digits,
  // minus, comma and point then arrive as ASCII.
  bool NumberInput() const { return m_numberInput; }
  void setNumberInput(bool on) { m_numberInput = on; }
  bool Editing() const;

  bool BorderDraw() const { return m_borderDraw; }
  void setBorderDraw(bool on);
  TAlignment Alignment() const { return m_alignment; }
  void setAlignment(TAlignment alignment);
  bool ColSeparateDraw() const { return m_colSeparateDraw; }
  void setColSeparateDraw(bool on);
  int ColSeparateNum() const { return m_colSeparateNum; }
  void setColSeparateNum(int count);
  QPen ColPen() const { return m_colPen; }
  void setColPen(const QPen& pen);
  // Only the width of Pen is used: it is the width of the frame.
  QPen Pen() const { return m_pen; }
  void setPen(const QPen& pen);
  QPen NoCaptionPen() const { return m_noCaptionPen; }
  void setNoCaptionPen(const QPen& pen);
  QFont NoCaptionFont() const { return m_noCaptionFont; }
  void setNoCaptionFont(const QFont& font);
  uint32_t NoCaptionFontColor() const { return m_noCaptionFontColor; }
  void setNoCaptionFontColor(uint32_t bgr);
  QString NoCaption() const { return m_noCaption; }
  void setNoCaption(const QString& text);
  bool NoCaptionDraw() const { return m_noCaptionDraw; }
  void setNoCaptionDraw(bool on);
  uint32_t BorderColor() const { return m_borderColor; }
  void setBorderColor(uint32_t bgr);
  uint32_t Color() const { return m_color; }
  void setColor(uint32_t bgr);
  uint32_t FontColor() const { return m_fontColor; }
  void setFontColor(uint32_t bgr);
  // Whether Tab and Shift+Tab stop here; a click always gives the focus.
  bool TabStop() const { return m_tabStop; }
  void setTabStop(bool on);

  // Lets the owner change the string about to be drawn; Text is not changed.
  std::function<void(QObject* Sender, QString& DispStr)> OnDispStr;
  // The inner edit's own events: Sender is the inner edit.
  std::function<void(QObject* Sender)> OnChange;
  std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
  std::function<void(QObject* Sender, QChar& Key)> OnKeyPress;
  // Raised when the inner edit is double-clicked; Sender is this box.
  std::function<void(QObject* Sender)> OnDblClick;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseDown;
  std::function<void(QObject* Sender)> OnEnter;
  std::function<void(QObject* Sender)> OnExit;

protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Enter(Qt::FocusReason reason);
  void Leave();
  void ApplyTabStop(bool on);
  void PaintFrame(QPainter& painter, bool fill) const;
  void PaintColumns(QPainter& painter, const QString& text) const;
  void PaintText(QPainter& painter, const QString& text) const;
  bool EditKeyPress(QKeyEvent* event);
  // Input-method events of the inner edit: true when handled here.
  bool EditInputMethod(QInputMethodEvent* event);

  QLineEdit* m_edit = nullptr;
  QString m_text;
  TImeMode m_imeMode = imDontCare;
  bool m_numberInput = false;
  InputMethodGuard m_inputMethod;
  bool m_passingInputMethod = false;
  bool m_borderDraw = false;
  TAlignment m_alignment = taLeftJustify;
  bool m_colSeparateDraw = false;
  int m_colSeparateNum = 7;
  QPen m_colPen;
  QPen m_pen;
  QPen m_noCaptionPen;
  QFont m_noCaptionFont;
  uint32_t m_noCaptionFontColor = clMoneyGreen;
  QString m_noCaption;
  bool m_noCaptionDraw = false;
  uint32_t m_borderColor = colors::Black;
  uint32_t m_color = colors::White;
  uint32_t m_fontColor = colors::Black;
  bool m_tabStop = true;
  bool m_savedTabStop = true;
  bool m_changeDetached = false;
};

} // namespace kestrix
