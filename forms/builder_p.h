#pragma once

// Turns a window's design into widgets: every control in its place, with
// its look and its events, the tab order, the first control focused, the
// window centred on the screen.

#include "design.h"

namespace hueloom::forms {

class FormWindow;
struct Routes;

FormWindow* buildWindow(const WindowDesign& design, const Routes& routes);

} // namespace hueloom::forms
