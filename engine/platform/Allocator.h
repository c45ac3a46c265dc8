#pragma once

namespace engine {

// Sets the C allocator up for the game: blocks of 1 MiB and more (textures, the rasteriser's buffers,
// an archive's bytes) are mapped for themselves and returned to the system when freed, at a fixed size
// rather than one that grows with the largest block freed so far (which kept several MiB of freed
// heap resident after a picture's load); and the threads share a few heaps instead of one each, whose
// freed memory each held apart. Call once, early in the run.
void ConfigureAllocator();

} // namespace engine
