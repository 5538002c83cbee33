// The process keeps one allocator arena for all its threads. The art and picture workers make
// big buffers that the drawing thread frees; with an arena of their own, the C library keeps the
// worker's freed pages, and memory held grows by a step after the first scene made ahead.
#pragma once

namespace engine {

// Safe to call more than once; does nothing where the C library has no such setting.
void shareOneAllocatorArena();

}  // namespace engine
