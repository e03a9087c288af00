#pragma once

// What a Japanese input method (ibus with mozc, through Qt's plugin) sends a
// control, event by event, for the sequences the controls must survive.

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QString>
#include <QWidget>

namespace kestrix::test {

// Text being composed (romaji turned kana, or a conversion shown).
inline void Compose(QWidget* widget, const QString& text)
{
  QInputMethodEvent event(text, {});
  QApplication::sendEvent(widget, &event);
}

// Text committed: Enter after composing, or the plugin's own commit.
inline void Commit(QWidget* widget, const QString& text)
{
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

// The composition withdrawn without a commit, as Escape leaves it.
inline void HideComposition(QWidget* widget)
{
  QInputMethodEvent event(QString(), {});
  QApplication::sendEvent(widget, &event);
}

// Composes text and confirms it, as typing and Enter do.
inline void ComposeAndCommit(QWidget* widget, const QString& text)
{
  Compose(widget, text);
  Commit(widget, text);
}

// Whether the control tells the input method that it takes input: the
// question the platform plugin asks on every focus change, through the
// widget's own event handling.
inline bool TakesInputMethod(QWidget* widget)
{
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(widget, &query);
  return query.value(Qt::ImEnabled).toBool();
}

} // namespace kestrix::test
