#pragma once

// How the C library's allocator gives memory back to the system.
namespace HeapTuning {
// With glibc, freed memory at the top of a thread's heap is handed back as soon as it
// exceeds 128 KB, so a render thread that allocates and frees the same few hundred KB every
// frame pays for page faults each time (half of its time under Mesa's software OpenGL).
// Keeping up to kTrimThreshold for reuse stops that; the peak memory does not change.
// Process-wide; elsewhere nothing to do. Returns whether the allocator took it.
inline constexpr int kTrimThreshold = 4 * 1024 * 1024;
bool keepFreedMemoryForReuse();
} // namespace HeapTuning
