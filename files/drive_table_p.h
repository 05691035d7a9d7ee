#pragma once

// For tests and benchmarks: drives of their own in place of the system's.

#include "drives.h"

namespace hueloom::files {

// Replaces the system's drives, for tests that hand the windows temporary
// folders; an empty table brings back the system's own. Mapped folders still
// join the table.
void setDriveTable(DriveTable table);

} // namespace hueloom::files
