#include "app/StartupHeadStart.h"

#include <fontconfig/fontconfig.h>

namespace kestrix {

StartupHeadStart::StartupHeadStart()
{
  // A configuration that cannot be read is the toolkit's to report: it reads
  // it again, and finds it read if it could be.
  m_fontConfiguration = std::async(std::launch::async, [] { FcInit(); });
}

void StartupHeadStart::Wait()
{
  if (m_fontConfiguration.valid())
    m_fontConfiguration.get();
}

} // namespace kestrix
