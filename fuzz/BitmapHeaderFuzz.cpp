// libFuzzer target: the size a BMP header claims, from any bytes.
#include "core/BitmapHeader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const auto claimed = kestrix::BitmapHeaderSize(QByteArrayView(data, qsizetype(size)));
  if (claimed && (claimed->width() <= 0 || claimed->height() <= 0))
    __builtin_trap();
  return 0;
}
