#pragma once

#include "forms/design.h"

namespace hueloom::custom_colours {

// The window with its grid of swatch buttons, generated from the grid rule.
const forms::WindowDesign& customColoursDesign();

} // namespace hueloom::custom_colours
