#include "controls/InputMethodGuard.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTimer>

namespace kestrix {

namespace {

// Set while a focus change that committed a composition is being handled:
// the widget changes focus synchronously after the plugin's commit, so the
// control getting the focus sees the flag before the event loop runs again.
bool g_committedByFocusChange = false;

} // namespace

bool InputMethodGuard::CompositionCommittedByFocusChange()
{
  return g_committedByFocusChange;
}

void InputMethodGuard::NoteCompositionCommitted()
{
  if (g_committedByFocusChange)
    return;
  g_committedByFocusChange = true;
  QTimer::singleShot(0, QCoreApplication::instance(), [] { g_committedByFocusChange = false; });
}

void InputMethodGuard::FocusIn()
{
  m_composition.clear();
  m_cancelled.clear();
  m_strayCommitExpected = g_committedByFocusChange;
}

QString InputMethodGuard::FocusOut()
{
  const QString open = m_composition;
  m_composition.clear();
  m_cancelled.clear();
  m_strayCommitExpected = false;
  if (!open.isEmpty())
    NoteCompositionCommitted();
  return open;
}

void InputMethodGuard::HandOver()
{
  m_composition.clear();
  m_cancelled.clear();
}

void InputMethodGuard::KeyPressed()
{
  m_cancelled.clear();
  m_strayCommitExpected = false;
}

bool InputMethodGuard::Takes(const QInputMethodEvent& event)
{
  const QString composing = event.preeditString();
  const QString committed = event.commitString();
  if (!composing.isEmpty()) {
    // Composing in this control: what follows is the user's own.
    m_composition = composing;
    m_cancelled.clear();
    m_strayCommitExpected = false;
    return true;
  }
  if (committed.isEmpty()) {
    // The composition went away without a commit: cancelled. (An event that
    // only removes text around the caret leaves the composition alone.)
    if (event.replacementLength() == 0 && !m_composition.isEmpty()) {
      m_cancelled = m_composition;
      m_composition.clear();
    }
    return true;
  }
  if (m_composition.isEmpty()) {
    if (m_strayCommitExpected) {
      // The second copy of what the control that had the focus committed.
      m_strayCommitExpected = false;
      return false;
    }
    if (!m_cancelled.isEmpty() && committed == m_cancelled) {
      m_cancelled.clear();
      return false;
    }
  } else {
    NoteCompositionCommitted();
  }
  m_composition.clear();
  m_cancelled.clear();
  m_strayCommitExpected = false;
  return true;
}

} // namespace kestrix
