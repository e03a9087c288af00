#include "controls/BorderEdit.h"

#include "controls/BgrColor.h"
#include "controls/FontFit.h"
#include "core/WidthFolding.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kestrix {

namespace {

// Keeps the inner edit's change event detached for a scope, also when a
// handler throws on the way.
class ChangeDetach
{
public:
  explicit ChangeDetach(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
  ~ChangeDetach() { m_flag = m_previous; }
  ChangeDetach(const ChangeDetach&) = delete;
  ChangeDetach& operator=(const ChangeDetach&) = delete;

private:
  bool& m_flag;
  bool m_previous;
};

// The inner edit. With the box's ImeMode imDisable it tells the input method
// that it takes no input: QLineEdit answers that query itself, whatever its
// input-method attribute says.
class BoxLineEdit final : public QLineEdit
{
public:
  explicit BoxLineEdit(TBorderEdit* box) : QLineEdit(box), m_box(box) {}

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
  {
    if (query == Qt::ImEnabled && m_box->ImeMode() == imDisable)
      return false;
    return QLineEdit::inputMethodQuery(query);
  }
  using QLineEdit::inputMethodQuery;

private:
  TBorderEdit* m_box;
};

} // namespace

TBorderEdit::TBorderEdit(QWidget* parent) : QWidget(parent)
{
  m_colPen = QPen(BgrColor(colors::Black), 1, Qt::SolidLine);
  m_pen = QPen(BgrColor(colors::Black), 1, Qt::SolidLine);
  m_noCaptionPen = QPen(BgrColor(clMoneyGreen), 1, Qt::DotLine);

  m_edit = new BoxLineEdit(this);
  m_edit->setFrame(false);
  m_edit->setTextMargins(0, 0, 0, 0);
  m_edit->setGeometry(0, 0, 1, 1);
  m_edit->hide();
  m_edit->installEventFilter(this);
  connect(m_edit, &QLineEdit::textChanged, this, [this] {
    if (!m_changeDetached && OnChange)
      OnChange(m_edit);
  });

  setAttribute(Qt::WA_OpaquePaintEvent);
  ApplyTabStop(m_tabStop);
  setImeMode(m_imeMode);
}

bool TBorderEdit::Editing() const
{
  return !m_edit->isHidden();
}

QString TBorderEdit::Text() const
{
  return Editing() ? m_edit->text() : m_text;
}

void TBorderEdit::setText(const QString& text)
{
  if (Editing()) {
    m_edit->setText(text);
    return;
  }
  m_text = text;
  update();
}

bool TBorderEdit::CanUndo() const
{
  return Editing() && m_edit->isUndoAvailable();
}

int TBorderEdit::SelLength() const
{
  return Editing() ? int(m_edit->selectedText().size()) : 0;
}

void TBorderEdit::setSelLength(int length)
{
  const int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
  m_edit->setSelection(start, length);
}

void TBorderEdit::setImeMode(TImeMode mode)
{
  m_imeMode = mode;
  ApplyImeMode(m_edit, mode);
}

void TBorderEdit::setBorderDraw(bool on)
{
  m_borderDraw = on;
  update();
}

void TBorderEdit::setAlignment(TAlignment alignment)
{
  m_alignment = alignment;
  m_edit->setAlignment(ToQtAlignment(alignment) | Qt::AlignVCenter);
  update();
}

void TBorderEdit::setColSeparateDraw(bool on)
{
  m_colSeparateDraw = on;
  update();
}

void TBorderEdit::setColSeparateNum(int count)
{
  m_colSeparateNum = count;
  update();
}

void TBorderEdit::setColPen(const QPen& pen)
{
  m_colPen = pen;
  update();
}

void TBorderEdit::setPen(const QPen& pen)
{
  m_pen = pen;
  update();
}

void TBorderEdit::setNoCaptionPen(const QPen& pen)
{
  m_noCaptionPen = pen;
  update();
}

void TBorderEdit::setNoCaptionFont(const QFont& font)
{
  m_noCaptionFont = font;
  update();
}

void TBorderEdit::setNoCaptionFontColor(uint32_t bgr)
{
  m_noCaptionFontColor = bgr;
  update();
}

void TBorderEdit::setNoCaption(const QString& text)
{
  m_noCaption = text;
  update();
}

void TBorderEdit::setNoCaptionDraw(bool on)
{
  // Takes effect at the next painting, like the other owners of this flag expect.
  m_noCaptionDraw = on;
}

void TBorderEdit::setBorderColor(uint32_t bgr)
{
  m_borderColor = bgr;
  update();
}

void TBorderEdit::setColor(uint32_t bgr)
{
  m_color = bgr;
  update();
}

void TBorderEdit::setFontColor(uint32_t bgr)
{
  m_fontColor = bgr;
  QPalette palette = m_edit->palette();
  palette.setColor(QPalette::Text, BgrColor(bgr));
  m_edit->setPalette(palette);
  update();
}

void TBorderEdit::setTabStop(bool on)
{
  m_tabStop = on;
  ApplyTabStop(on);
}

void TBorderEdit::ApplyTabStop(bool on)
{
  setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void TBorderEdit::focusInEvent(QFocusEvent* event)
{
  if (Editing()) {
    // A click on our own frame while editing: the caret stays in the edit.
    m_edit->setFocus(event->reason());
    return;
  }
  Enter(event->reason());
}

void TBorderEdit::Enter(Qt::FocusReason reason)
{
  ChangeDetach detach(m_changeDetached);
  m_edit->setFont(font());
  if (OnEnter)
    OnEnter(this);  // still shows the box: a Text written here is the stored text

  m_edit->setAlignment(ToQtAlignment(m_alignment) | Qt::AlignVCenter);
  QPalette palette = m_edit->palette();
  palette.setColor(QPalette::Base, BgrColor(m_color));
  palette.setColor(QPalette::Text, BgrColor(m_fontColor));
  m_edit->setPalette(palette);
  m_edit->setText(m_text);

  const int b = m_borderDraw ? 1 : 0;
  const int h = QFontMetrics(font()).height();
  m_edit->setGeometry(b + 1, std::max(0, (height() - h - 2) / 2), width() - 2 * b - 1, h + 2);

  m_edit->show();
  m_edit->setFocus(reason);
  // Shift+Tab from the edit must not land on this container.
  m_savedTabStop = m_tabStop;
  m_tabStop = false;
  ApplyTabStop(false);
  update();
}

void TBorderEdit::Leave()
{
  m_edit->hide();
  m_text = m_edit->text();
  m_tabStop = m_savedTabStop;
  ApplyTabStop(m_tabStop);
  if (OnExit)
    OnExit(this);
  update();
}

bool TBorderEdit::eventFilter(QObject* watched, QEvent* event)
{
  if (watched != m_edit)
    return QWidget::eventFilter(watched, event);

  switch (event->type()) {
  case QEvent::FocusIn:
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
      m_inputMethod.FocusIn();
    break;
  case QEvent::FocusOut: {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // Text still being composed is the user's: it stays here, once,
      // whether or not the input method commits it on the way.
      const QString composing = m_inputMethod.FocusOut();
      if (!composing.isEmpty()) {
        QInputMethodEvent commit;
        commit.setCommitString(composing);
        QCoreApplication::sendEvent(m_edit, &commit);
      }
    }
    // Switching windows or opening a context menu does not end editing.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !Editing())
      break;
    QWidget* next = QApplication::focusWidget();
    if (next == this || next == m_edit)
      break;
    Leave();
    break;
  }
  case QEvent::KeyPress:
    m_inputMethod.KeyPressed();
    return EditKeyPress(static_cast<QKeyEvent*>(event));
  case QEvent::InputMethod:
    return EditInputMethod(static_cast<QInputMethodEvent*>(event));
  case QEvent::MouseButtonDblClick:
    if (OnDblClick)
      OnDblClick(this);
    break;
  default:
    break;
  }
  return false;
}

bool TBorderEdit::EditKeyPress(QKeyEvent* event)
{
  int key = event->key();
  if (OnKeyDown) {
    OnKeyDown(m_edit, key, event->modifiers());
    if (key == 0)
      return true;
  }
  const QString typed = event->text();
  if (typed.isEmpty())
    return false;
  QChar c = m_numberInput ? ToHalfWidthNumber(typed.left(1)).front() : typed.at(0);
  if (OnKeyPress)
    OnKeyPress(m_edit, c);
  if (c.isNull())
    return true;
  if (c != typed.at(0)) {
    m_edit->insert(QString(c));
    return true;
  }
  return false;
}

bool TBorderEdit::EditInputMethod(QInputMethodEvent* event)
{
  if (m_passingInputMethod)
    return false;  // our own filtered event on its way to the edit
  if (!m_inputMethod.Takes(*event))
    return true;
  const QString committed = event->commitString();
  if (committed.isEmpty() || m_edit->isReadOnly())
    return false;
  // Composed text is typing too: folded in a number box, each character
  // judged by OnKeyPress as a typed one.
  QString kept;
  for (QChar c : m_numberInput ? ToHalfWidthNumber(committed) : committed) {
    if (OnKeyPress) {
      OnKeyPress(m_edit, c);
      if (c.isNull())
        continue;
    }
    kept += c;
  }
  if (kept == committed)
    return false;
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
  m_passingInputMethod = true;
  QCoreApplication::sendEvent(m_edit, &filtered);
  m_passingInputMethod = false;
  return true;
}

void TBorderEdit::mousePressEvent(QMouseEvent* event)
{
  if (OnMouseDown) {
    const QPoint p = event->position().toPoint();
    OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
  }
  QWidget::mousePressEvent(event);
}

void TBorderEdit::PaintFrame(QPainter& painter, bool fill) const
{
  const int width = std::max(1, m_pen.width());
  if (fill)
    painter.fillRect(rect(), BgrColor(m_color));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(BgrColor(m_borderColor), 1, Qt::SolidLine));
  for (int i = 0; i < width; ++i)
    painter.drawRect(rect().adjusted(i, i, -1 - i, -1 - i));
}

void TBorderEdit::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  if (Editing()) {
    painter.fillRect(rect(), BgrColor(m_color));
    if (m_borderDraw)
      PaintFrame(painter, false);
    return;
  }

  QString text = m_text;
  if (OnDispStr)
    OnDispStr(this, text);

  if (m_borderDraw)
    PaintFrame(painter, true);
  else
    painter.fillRect(rect(), BgrColor(m_color));

  painter.setFont(font());
  // Without columns to share the width there is nothing sensible to split
  // into, so a count below one draws the value as plain text. A value longer
  // than the columns is drawn plain too: cutting it would show a wrong figure
  // (12,345,670 as 345,670).
  if (m_colSeparateDraw && m_colSeparateNum >= 1 && text.size() <= m_colSeparateNum)
    PaintColumns(painter, text);
  else
    PaintText(painter, text);
}

void TBorderEdit::PaintColumns(QPainter& painter, const QString& text) const
{
  const int n = m_colSeparateNum;
  const int w = width() / n;
  const int r = width() % n;
  const int length = int(text.size());
  const QFontMetrics metrics(font());

  int x = 0;
  for (int i = 0; i < n; ++i) {
    const int left = x;
    if (i < n - 1) {
      x += w + (i < r ? 1 : 0);
      painter.setPen(m_colPen);
      painter.drawLine(x, 0, x, height() - 1);
    } else {
      x = width() - 1;
    }
    // The value fills the columns from the right; only its last n characters show.
    if (n - i - 1 >= length)
      continue;
    const QString ch = text.mid(i + length - n, 1);
    const int cw = metrics.horizontalAdvance(ch);
    const int ch_h = metrics.height();
    const int dx = cw < x - left ? (x - left - cw) / 2 : 0;
    const int dy = ch_h < height() ? (height() - ch_h) / 2 - 1 : 0;
    painter.save();
    painter.setClipRect(QRect(left, 0, x - 1 - left, height() - 1));
    painter.setPen(BgrColor(m_fontColor));
    painter.drawText(left + dx, dy + metrics.ascent(), ch);
    painter.restore();
  }
}

void TBorderEdit::PaintText(QPainter& painter, const QString& text) const
{
  const bool placeholder = m_noCaptionDraw && TrimBlanks(text).isEmpty();
  const QString shown = placeholder ? m_noCaption : text;
  const int b = m_borderDraw ? 1 : 0;
  // A text wider than the box is drawn smaller rather than cut.
  const QFont font = FontToFit(placeholder ? m_noCaptionFont : this->font(), {shown},
                               QSize(width() - 2 * b - 1, height() - 2 * b));
  painter.setFont(font);
  painter.setPen(BgrColor(placeholder ? m_noCaptionFontColor : m_fontColor));

  const int h = QFontMetrics(font).height();
  const int top = (height() - h) / 2;
  const QRect box(QPoint(b + 1, top), QPoint(width() - b - 1, height() - 2));
  int flags = int(ToQtAlignment(m_alignment)) | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs;
  painter.drawText(box, flags, shown);
}

} // namespace kestrix
