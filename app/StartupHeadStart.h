#pragma once

#include <future>

namespace kestrix {

// Start-up work that needs nothing of the window system, begun on a thread of
// its own before the application object is made. Making that object connects
// to the display and spends most of its time waiting for the display's
// answers, while nothing of the window can be built before it exists; work
// done meanwhile is off the window's way.
//
// The work is reading the font configuration (every configuration file and
// the font cache's index), which the toolkit otherwise does on the main
// thread the first time the window asks for a font. Wait() before anything
// asks for a font: the configuration is read once, by whichever thread comes
// first, and two readers would both do the whole work. Destroyed before the
// work is done, it waits for it.
class StartupHeadStart {
public:
  StartupHeadStart();

  // Returns once the work is done; at once after the first call.
  void Wait();

private:
  std::future<void> m_fontConfiguration;
};

} // namespace kestrix
