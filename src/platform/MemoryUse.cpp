#include "platform/MemoryUse.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void KeepLargeBlocksOutOfHeap()
{
#ifdef __GLIBC__
    // 128 KiB is the library's own starting threshold: setting it keeps it from moving.
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kLargeBlock);
#endif
}
