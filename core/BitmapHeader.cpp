#include "core/BitmapHeader.h"

#include <QtEndian>

#include <cstdint>
#include <limits>

namespace kestrix {

namespace {

// Picture header sizes: the oldest form keeps width and height in 16 bits,
// every later one (40 bytes and up) in 32 bits at the same place.
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

} // namespace

std::optional<QSize> BitmapHeaderSize(QByteArrayView head)
{
  if (head.size() < kBitmapHeaderBytes || head[0] != 'B' || head[1] != 'M')
    return std::nullopt;
  const uchar* bytes = reinterpret_cast<const uchar*>(head.data());
  const uint32_t headerSize = qFromLittleEndian<uint32_t>(bytes + 14);
  int64_t width = 0;
  int64_t height = 0;
  if (headerSize == kCoreHeaderSize) {
    width = qFromLittleEndian<uint16_t>(bytes + 18);
    height = qFromLittleEndian<uint16_t>(bytes + 20);
  } else if (headerSize >= kInfoHeaderSize) {
    width = qFromLittleEndian<int32_t>(bytes + 18);
    height = qFromLittleEndian<int32_t>(bytes + 22);
    if (height < 0)
      height = -height;
  } else {
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || height > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return QSize(int(width), int(height));
}

} // namespace kestrix
