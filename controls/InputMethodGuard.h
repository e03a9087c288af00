#pragma once

#include <QString>

class QInputMethodEvent;

namespace kestrix {

// Keeps text that an input method sends around a focus change from landing
// where the user did not type it. Each text-taking control owns one and
// reports its focus changes, its own key presses and every input-method event
// to it.
//
// Two things go wrong with a real input method (ibus with mozc shows both):
// - When the focus moves while text is being composed, the platform plugin
//   commits the composition into the control losing the focus, and the input
//   method commits it once more a moment later, into the control that has
//   just got the focus. A control therefore drops a commit that arrives with
//   no composition of its own right after it got the focus from a control
//   whose composition was committed on the way.
// - A composition cancelled in the input method (Escape) disappears from the
//   control, but the plugin keeps its text and commits it on the next focus
//   change. A control therefore drops a commit that repeats its cancelled
//   composition when nothing was typed or composed in between.
class InputMethodGuard
{
public:
  // The control got the focus.
  void FocusIn();
  // The control is losing the focus. Returns the composition it still shows,
  // which the control commits itself, once (the plugin may not have).
  QString FocusOut();
  // A key press reached the control itself: typing of its own.
  void KeyPressed();
  // Whether the control takes event; records its composition either way.
  bool Takes(const QInputMethodEvent& event);
  // The event just taken goes on to another control (the grid's editor),
  // which judges what follows.
  void HandOver();
  // The text being composed in the control now.
  QString Composition() const { return m_composition; }

  // Whether a composition was committed by the focus change now under way
  // (always false once control has returned to the event loop).
  static bool CompositionCommittedByFocusChange();

private:
  static void NoteCompositionCommitted();

  QString m_composition;
  QString m_cancelled;
  bool m_strayCommitExpected = false;
};

} // namespace kestrix
