/*
 * Limits glibc's malloc to one arena; elsewhere the function body is empty.
 */
#include "engine/runner/allocator_arenas.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine {

void shareOneAllocatorArena() {
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace engine
