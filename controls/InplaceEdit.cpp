/*
 * Edits the grid's current cell in place: each change of the visible edit is written back through
 * SetEditText, so closing needs no separate copy. Key presses go to KeyDown first, which may hand
 * them to the grid; their characters then pass the grid's KeyPress, which can alter or drop them,
 * before they reach the text. Composed text takes the same character path through
 * CommitComposition. Callers see CRLF line breaks and positions counted in them, while the
 * document works with single line feeds, so texts and positions are converted at the border.
 */
#include "controls/InplaceEdit.h"

#include "controls/BgrColor.h"
#include "controls/CompletionKeys.h"
#include "controls/StringGrid.h"
#include "core/Characters.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace kestrix {

// Gives the characters a key press stands for. Ctrl with a letter becomes its control code, 1 for
// Ctrl+A and 3 for Ctrl+C, and Ctrl with another key gives nothing. Ctrl together with Alt counts
// as typing, because Windows reports AltGr that way.
QString GridTypedText(const QKeyEvent* event)
{
  const auto mods = event->modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
      return QString(QChar(key - Qt::Key_A + 1));
    return {};
  }
  return event->text();
}

InplaceEdit::InplaceEdit(StringGrid* grid)
    : QPlainTextEdit(grid->viewport())
    , m_grid(grid)
{
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFrameStyle(QFrame::NoFrame);
  setTabChangesFocus(true);
  document()->setDocumentMargin(2);
  setFont(grid->font());
  // The target is whatever cell the grid calls current, so while the edit is visible its text must
  // belong to that cell.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // The cell follows every change; filling the edit is not a change.
    if (!m_grid->m_fillingEditor && isVisible())
      m_grid->SetEditText(m_grid->Col(), m_grid->Row(), Text());
  });
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { CentreVertically(); });
}

QString InplaceEdit::Text() const
{
  QString text = toPlainText();
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return text;
}

void InplaceEdit::SetText(const QString& text)
{
  QString plain = text;
  // CRLF pairs go first; replacing lone returns first would turn each pair into two line breaks.
  plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // setPlainText resets the caret and the undo history, so an equal text is left alone.
  if (plain == toPlainText())
    return;
  setPlainText(plain);
}

// Takes one off for each CRLF begun before the position: in "ab\r\ncd" position 4 becomes 3. A
// position between the two characters lands before the break.
int InplaceEdit::ToEditorPosition(const QString& crlfText, int position)
{
  position = std::clamp(position, 0, int(crlfText.size()));
  int result = position;
  for (int i = 0; i < position; ++i)
    if (crlfText[i] == QLatin1Char('\r') && i + 1 < crlfText.size() && crlfText[i + 1] == QLatin1Char('\n'))
      --result;
  return result;
}

// The reverse adds one for each line feed passed: in "ab\ncd" position 3 becomes 4.
int InplaceEdit::FromEditorPosition(const QString& lfText, int position)
{
  position = std::clamp(position, 0, int(lfText.size()));
  int result = position;
  for (int i = 0; i < position; ++i)
    if (lfText[i] == QLatin1Char('\n'))
      ++result;
  return result;
}

int InplaceEdit::SelStart() const
{
  return FromEditorPosition(toPlainText(), textCursor().selectionStart());
}

int InplaceEdit::SelLength() const
{
  // Both ends are converted before subtracting, so a selected line break counts as two characters.
  const QString plain = toPlainText();
  const QTextCursor cursor = textCursor();
  return FromEditorPosition(plain, cursor.selectionEnd()) - FromEditorPosition(plain, cursor.selectionStart());
}

void InplaceEdit::SetSelStart(int position)
{
  // Setting the position also drops any selection.
  QTextCursor cursor = textCursor();
  cursor.setPosition(ToEditorPosition(Text(), position));
  setTextCursor(cursor);
}

void InplaceEdit::SetImeMode(TImeMode mode)
{
  m_imeMode = mode;
  ApplyImeMode(this, mode);
}

QVariant InplaceEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
  if (query == Qt::ImEnabled && m_imeMode == imDisable)
    return false;
  return QPlainTextEdit::inputMethodQuery(query);
}

void InplaceEdit::SetBorderStyle(GridBorderStyle style)
{
  m_borderStyle = style;
  setFrameStyle(style == bsSingle ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void InplaceEdit::SetBackColor(uint32_t bgr)
{
  // The margins that centre the text are the edit's own: they take the same
  // colour, or the cell's colour would show around the text.
  QPalette pal = palette();
  pal.setColor(QPalette::Base, BgrColor(bgr));
  pal.setColor(QPalette::Window, BgrColor(bgr));
  setPalette(pal);
  setAutoFillBackground(true);
}

Qt::Alignment InplaceEdit::Alignment() const
{
  return document()->defaultTextOption().alignment();
}

void InplaceEdit::SetAlignment(Qt::Alignment alignment)
{
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(alignment);
  document()->setDefaultTextOption(option);
}

// Call this once the edit holds the cell's text, since Escape goes back to what is remembered
// here.
void InplaceEdit::MarkOpened()
{
  m_openedText = Text();
}

// Offers the characters to the grid one by one and returns what is left. The grid may replace a
// character or set it to null to drop it: if letters are dropped, "1a2" returns "12" with changed
// set.
QString InplaceEdit::PassThroughGrid(const QString& text, bool& changed)
{
  changed = false;
  QString kept;
  for (QChar ch : text) {
    QChar key = ch;
    m_grid->KeyPress(key);
    if (key != ch)
      changed = true;
    if (!key.isNull())
      kept += key;
  }
  return kept;
}

void InplaceEdit::TypeText(const QString& text)
{
  bool changed = false;
  const QString kept = PassThroughGrid(text, changed);
  QString printable;
  for (QChar ch : kept)
    if (!IsControlChar(ch))
      printable += ch;
  if (!printable.isEmpty())
    insertPlainText(printable);
  ShowCompletions();
}

void InplaceEdit::SetCompleter(QCompleter* completer)
{
  // Setting the same completer again must not connect its signal a second time.
  if (m_completer == completer)
    return;
  if (m_completer) {
    disconnect(m_completerTaken);
    m_completer->popup()->hide();
    m_completer->setWidget(nullptr);
  }
  m_completer = completer;
  if (!completer)
    return;
  completer->setWidget(this);
  m_completerTaken = connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
                             [this](const QString& text) {
                               // SetText leaves the caret at the start when it replaces the text,
                               // so it is moved to the end. The change also reaches the cell
                               // through textChanged.
                               SetText(text);
                               SetSelStart(int(Text().size()));
                             });
}

bool InplaceEdit::CompletionsShown() const
{
  return m_completer && m_completer->popup()->isVisible();
}

void InplaceEdit::ShowCompletions()
{
  if (!m_completer)
    return;
  const QString typed = Text();
  if (typed.isEmpty() || !isVisible()) {
    m_completer->popup()->hide();
    return;
  }
  // The whole text of the edit is the prefix, not just the word at the caret.
  m_completer->setCompletionPrefix(typed);
  if (m_completer->completionCount() == 0) {
    m_completer->popup()->hide();
    return;
  }
  // Below the cell, at least as wide as the entries need.
  QRect under = rect();
  under.setWidth(std::max(under.width(), m_completer->popup()->sizeHintForColumn(0) + 24));
  m_completer->complete(under);
}

void InplaceEdit::SendToGrid(int& key, Qt::KeyboardModifiers shift)
{
  // A key of 0 means handled; KeyPress checks for it and inserts nothing.
  m_grid->KeyDown(key, shift);
  key = 0;
}

// Decides whether a key belongs to the grid or the text. Up, Down and the page keys go to the grid
// even when the text has several lines. Left and Home go there only from the very start, Right and
// End only from the very end, and only without a selection, so the caret can cross the text first.
void InplaceEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
  // The length counts CRLF as two, as SelStart does, so the two can be compared at the end of the
  // text.
  const int length = Text().size();
  const bool noSelection = SelLength() == 0;
  switch (key) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    SendToGrid(key, shift);
    return;
  case Qt::Key_Left:
  case Qt::Key_Home:
    if (SelStart() == 0 && noSelection)
      SendToGrid(key, shift);
    break;
  case Qt::Key_Right:
  case Qt::Key_End:
    if (SelStart() >= length && noSelection)
      SendToGrid(key, shift);
    break;
  case Qt::Key_Escape:
    // Undoes the typing of this edit; leaving the cell still commits.
    SetText(m_openedText);
    selectAll();
    key = 0;
    return;
  default:
    break;
  }
  // The handler may set the key to 0 to swallow it, so Enter is tested afterwards. Keys already
  // sent to the grid do not get here.
  if (key != 0 && m_grid->OnKeyDown)
    m_grid->OnKeyDown(m_grid, key, shift);
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isVisible()) {
    m_grid->SetEditorMode(false);
    key = 0;
  }
}

bool InplaceEdit::event(QEvent* event)
{
  if (event->type() == QEvent::KeyPress) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Tab is caught here because QWidget's own event handling would use it to move the focus
    // before keyPressEvent runs.
    if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
      m_grid->EditorTab(keyEvent->key() == Qt::Key_Backtab || (keyEvent->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QPlainTextEdit::event(event);
}

void InplaceEdit::keyPressEvent(QKeyEvent* event)
{
  // While the entries are offered, the popup takes the keys that take one or
  // close it, and the cell stays open.
  if (CompletionsShown() && IsCompletionPopupKey(event->key())) {
    // An ignored key goes back to the completer, which acts on keys its widget did not accept.
    event->ignore();
    return;
  }
  // Comparing texts keeps caret moves and other keys that change nothing from opening the popup.
  const QString before = Text();
  KeyPress(event);
  if (m_completer && Text() != before)
    ShowCompletions();
}

void InplaceEdit::KeyPress(QKeyEvent* event)
{
  m_inputMethod.KeyPressed();
  int key = event->key();
  KeyDown(key, event->modifiers());
  // Handling the key may have closed the edit, and then its character must not be inserted.
  if (key == 0 || !isVisible()) {
    event->accept();
    return;
  }
  const QString text = GridTypedText(event);
  if (text.isEmpty()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  bool changed = false;
  const QString kept = PassThroughGrid(text, changed);
  // Unaltered input takes Qt's normal path with the original event, so Backspace and shortcuts
  // such as Ctrl+C keep working.
  if (!changed) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  // The event still carries the original character, so altered text is inserted directly: if the
  // grid turns "a" into "A", only "A" goes in.
  QString printable;
  for (QChar ch : kept)
    if (!IsControlChar(ch))
      printable += ch;
  if (!printable.isEmpty())
    insertPlainText(printable);
  event->accept();
}

void InplaceEdit::inputMethodEvent(QInputMethodEvent* event)
{
  if (!m_inputMethod.Takes(*event)) {
    event->accept();
    return;
  }
  CommitComposition(*event);
  // Events that merely update the composition commit nothing and leave the popup as it is.
  if (!event->commitString().isEmpty())
    ShowCompletions();
}

void InplaceEdit::CommitComposition(QInputMethodEvent& event)
{
  // Composed text arrives as typed characters would, through the grid's
  // key-press handling, so a digits-only column drops what is not a digit.
  if (event.commitString().isEmpty()) {
    QPlainTextEdit::inputMethodEvent(&event);
    return;
  }
  bool changed = false;
  const QString kept = PassThroughGrid(event.commitString(), changed);
  if (!changed) {
    QPlainTextEdit::inputMethodEvent(&event);
    return;
  }
  // The replacement event keeps the composition, its attributes and the replaced range, and
  // differs only in the committed text.
  QInputMethodEvent filtered(event.preeditString(), event.attributes());
  filtered.setCommitString(kept, event.replacementStart(), event.replacementLength());
  QPlainTextEdit::inputMethodEvent(&filtered);
}

void InplaceEdit::focusInEvent(QFocusEvent* event)
{
  if (event->reason() != Qt::ActiveWindowFocusReason)
    m_inputMethod.FocusIn();
  QPlainTextEdit::focusInEvent(event);
}

void InplaceEdit::focusOutEvent(QFocusEvent* event)
{
  // Switching windows or opening a popup does not end the edit, so the composition is left open
  // then.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    // Text still being composed belongs in this cell, once, whether or not
    // the input method commits it on the way.
    const QString composing = m_inputMethod.FocusOut();
    if (!composing.isEmpty()) {
      QInputMethodEvent commit;
      commit.setCommitString(composing);
      CommitComposition(commit);
    }
  }
  QPlainTextEdit::focusOutEvent(event);
}

void InplaceEdit::resizeEvent(QResizeEvent* event)
{
  QPlainTextEdit::resizeEvent(event);
  CentreVertically();
}

void InplaceEdit::CentreVertically()
{
  // The text sits in the middle of the cell, as the grid draws it; lines
  // that do not fit start at the top and scroll with the caret.
  const int lines = std::max(1, document()->blockCount());
  // With a height of 40, one line of 16 and margins of 2 the block is 20 and the text starts at
  // 10. Three lines need 52, and the negative rest is held at 0.
  const int block = lines * fontMetrics().height() + 2 * int(document()->documentMargin());
  const int top = std::max(0, (height() - block) / 2);
  // New margins resize the viewport, which calls resizeEvent and this method again; the test ends
  // that round.
  if (viewportMargins().top() != top)
    setViewportMargins(1, top, 0, 0);
}

} // namespace kestrix
