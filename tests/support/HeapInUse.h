#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define YUBIKAO_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YUBIKAO_HEAP_FROM_ASAN 1
#endif
#endif

#if defined(YUBIKAO_HEAP_FROM_ASAN)
// From the sanitizers' allocator interface; GCC installs no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// Bytes of heap the process holds right now, in blocks not yet freed. This, not the resident
// size, is what a leak makes grow: the resident size moves with the allocator's free lists, and
// under AddressSanitizer freed blocks wait in a quarantine of many megabytes before reuse.
inline std::size_t heapBytesInUse() {
#if defined(YUBIKAO_HEAP_FROM_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // small blocks in the arenas, large ones mapped apart
#endif
}
