#pragma once

#include <future>

namespace kestrix {

// The one thing start-up writes on its own: where the program is installed,
// recorded only when it changed. It is begun on a thread of its own as the
// window starts to be built, because on a first start the write creates the
// store, several writes each waiting for the disk, that would otherwise hold
// up the window. The start-up reading of the store waits for it first, so
// it reads the store as the write left it. A store that refuses the write
// is left alone, as before: the value is recorded at the next start.
class InstallPathRecord {
public:
  InstallPathRecord();
  ~InstallPathRecord();
  InstallPathRecord(const InstallPathRecord&) = delete;
  InstallPathRecord& operator=(const InstallPathRecord&) = delete;

  // Returns once the write is done or refused; at once after the first call.
  void Wait();

private:
  std::future<void> m_writing;
};

} // namespace kestrix
