// One libFuzzer program per target: KESTRIX_FUZZ_TARGET names the function.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  return kestrix::KESTRIX_FUZZ_TARGET(data, size);
}
