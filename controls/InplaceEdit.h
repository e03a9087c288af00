#pragma once

#include "controls/ControlTypes.h"
#include "controls/GridTypes.h"
#include "controls/InputMethodGuard.h"

#include <QMetaObject>
#include <QPlainTextEdit>
#include <QCompleter>
#include <QPointer>

#include <cstdint>

class QKeyEvent;

namespace kestrix {

class StringGrid;

// The characters a key press types. With Ctrl held (and no AltGr) a letter
// types its control character, so Ctrl+C never reaches an edit as "c".
QString GridTypedText(const QKeyEvent* event);

// The grid's in-place editor: a multi-line edit laid over the current cell.
// Its text is read and written with CR LF line breaks, the form the cells
// store, and caret positions count those two characters.
class InplaceEdit : public QPlainTextEdit {
public:
  explicit InplaceEdit(StringGrid* grid);

  StringGrid* Grid() const { return m_grid; }

  QString Text() const;
  void SetText(const QString& text);
  int SelStart() const;
  void SetSelStart(int position);  // also clears the selection
  int SelLength() const;

  // The input-method mode a cell asks for when its edit opens.
  TImeMode ImeMode() const { return m_imeMode; }
  void SetImeMode(TImeMode mode);
  GridBorderStyle BorderStyle() const { return m_borderStyle; }
  void SetBorderStyle(GridBorderStyle style);
  void SetBackColor(uint32_t bgr);
  Qt::Alignment Alignment() const;
  void SetAlignment(Qt::Alignment alignment);

  // Characters that arrive as typing: each passes the grid's key-press
  // handling (which may drop it), printable ones replace the selection.
  void TypeText(const QString& text);
  // Remembers the text the edit opened with, for Escape.
  void MarkOpened();

  // The entries offered while the user types (the grid sets it for the cell
  // being edited); null for none. The popup lists those that hold what was
  // typed; Up and Down move in it, Enter or a click takes the entry as the
  // cell's text, Escape closes it and leaves the typing as it was.
  void SetCompleter(QCompleter* completer);
  QCompleter* Completer() const { return m_completer; }

  // With ImeMode imDisable the edit tells the input method it takes no input.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  using QPlainTextEdit::inputMethodQuery;

protected:
  // Key-down handling before the edit's own; setting key to 0 consumes it.
  virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
  // Hands the key to the grid (which moves the current cell) and consumes it.
  void SendToGrid(int& key, Qt::KeyboardModifiers shift);
  // Positions in the CR LF text and in the editor's own (LF) text.
  static int ToEditorPosition(const QString& crlfText, int position);
  static int FromEditorPosition(const QString& lfText, int position);

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void KeyPress(QKeyEvent* event);
  // Runs each character through the grid's key press; dropped ones vanish.
  QString PassThroughGrid(const QString& text, bool& changed);
  void CentreVertically();
  // Hands a commit to the edit as typing, through the grid's key press.
  void CommitComposition(QInputMethodEvent& event);
  // Offers the completer's entries for what was typed, or closes its popup.
  void ShowCompletions();
  bool CompletionsShown() const;

  StringGrid* m_grid;
  TImeMode m_imeMode = imDontCare;
  GridBorderStyle m_borderStyle = bsNone;
  QString m_openedText;
  InputMethodGuard m_inputMethod;
  QPointer<QCompleter> m_completer;
  QMetaObject::Connection m_completerTaken;
};

} // namespace kestrix
