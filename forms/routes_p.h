#pragma once

// The handlers a window has bound by control name, and what a control built
// from its design raises: the handlers already wrapped in the error boundary.

#include "form.h"

#include <functional>
#include <map>
#include <string>

namespace hueloom::forms {

struct Routes {
    Handler load;
    std::map<std::string, Handler, std::less<>> click;
    std::map<std::string, IndexedHandler, std::less<>> indexedClick;
    std::map<std::string, Handler, std::less<>> change;
    std::map<std::string, Handler, std::less<>> gotFocus;
};

// Empty where the window has no handler for that event.
struct ControlEvents {
    std::function<void()> click;
    std::function<void()> change;
    std::function<void()> gotFocus;
};

} // namespace hueloom::forms
