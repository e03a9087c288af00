// libFuzzer target: the postal-code file reader and lookup, from any bytes.
#include "core/ZipTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  kestrix::ZipTable table;
  table.AppendZipLines(QByteArrayView(data, qsizetype(size)));
  for (const kestrix::ZipRecord& record : table.Records()) {
    const auto found = table.LookupZip(record.Code);
    if (!found || found->Code != record.Code)
      __builtin_trap();
  }
  return 0;
}
