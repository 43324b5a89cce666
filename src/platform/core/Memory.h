#pragma once

namespace pf {

// Large blocks (pictures, sounds) are taken from and given back to the system one by one, so that
// memory freed when pictures are released is returned at once instead of lingering in the heap.
// Call once at start-up; does nothing where the C library has no such setting.
void returnLargeBlocksToSystem();

}  // namespace pf
