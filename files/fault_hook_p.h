#pragma once

// For tests: faults made on purpose in the file operations.

#include "file_ops.h"

namespace hueloom::files {

// Installs a hook (an empty one removes it) and returns the one in place.
FaultHook setFaultHook(FaultHook hook);

} // namespace hueloom::files
