#pragma once

// How the process asks its memory allocator to keep large blocks for reuse.

namespace quimbo::platform {

// A run reads and builds buffers the size of a table or of a file again and again. Asked once,
// before anything is allocated, the allocator keeps such blocks in its heap to hand out again
// instead of mapping each one afresh from the system and giving it back when freed, every page of
// it faulted in again by the next.
void keepLargeBlocksForReuse();

}  // namespace quimbo::platform
