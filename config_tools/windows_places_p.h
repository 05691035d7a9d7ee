#pragma once

// For tests: Windows' folders laid out in a folder of the test's own.

#include "write_rules.h"

#include <optional>

namespace hueloom::config_tools {

// Replaces the machine's places until called again with nothing.
void setWindowsPlaces(std::optional<WindowsPlaces> places);

} // namespace hueloom::config_tools
