#pragma once

#include <functional>
#include <utility>

namespace kestrix {

// A dialog of the window that is built the first time a command asks for it
// rather than with the window. Building a dialog is much of what a start
// costs (a file dialog reads a folder and loads its icons, a form lays out
// its fields and fonts), and most sessions never open most of them. Once
// built, the dialog is kept, as a dialog built with the window was. make
// gives it a parent, the window, which deletes it; the window outlives every
// command that holds one of these.
template <typename Dialog>
class OnFirstUse {
public:
  explicit OnFirstUse(std::function<Dialog*()> make) : m_make(std::move(make)) {}
  OnFirstUse(const OnFirstUse&) = delete;
  OnFirstUse& operator=(const OnFirstUse&) = delete;

  Dialog* get() const
  {
    if (!m_dialog)
      m_dialog = m_make();
    return m_dialog;
  }
  Dialog* operator->() const { return get(); }
  operator Dialog*() const { return get(); }

  // Whether a command has asked for it yet.
  bool Built() const { return m_dialog != nullptr; }

private:
  std::function<Dialog*()> m_make;
  mutable Dialog* m_dialog = nullptr;
};

} // namespace kestrix
