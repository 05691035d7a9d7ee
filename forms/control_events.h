#pragma once

// What a control of an open window raises, already bound to the window's
// named handlers and wrapped in the error boundary. Empty when the window has
// no handler for that event.

#include <cstdint>
#include <functional>

namespace hueloom::forms {

struct ControlEvents {
    std::function<void()> click;
    std::function<void()> change;
    std::function<void()> gotFocus;
};

} // namespace hueloom::forms
