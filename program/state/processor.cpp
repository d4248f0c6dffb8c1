#include "state/processor.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

#if defined(__x86_64__)
bool AskAvx2() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
  const bool osSaves = (c & bit_OSXSAVE) != 0 && (c & bit_AVX) != 0;
  if (!osSaves) return false;
  // The system must save the SSE and AVX registers on a task switch (XCR0 bits 1 and 2).
  unsigned low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  if ((low & 0x6) != 0x6) return false;
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
  return (b & bit_AVX2) != 0;
}
#endif

}  // namespace

bool HasAvx2() {
#if defined(__x86_64__)
  static const bool has = AskAvx2();
  return has;
#else
  return false;
#endif
}
