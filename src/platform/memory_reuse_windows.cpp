#include "platform/memory_reuse.hpp"

namespace quimbo::platform {

// The Windows heap has no such setting for the process's own use: its large blocks stay as the
// system handles them.
void keepLargeBlocksForReuse() {}

}  // namespace quimbo::platform
