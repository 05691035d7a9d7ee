#pragma once

// The handlers a window has bound by control name, and what a control built
// from its design raises: the handlers already wrapped in the error boundary.

#include "form.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hueloom::forms {

// An entry a text box adds at the top of its right-click menu.
struct ContextEntry {
    QString text;
    std::function<void()> run;
};

struct Routes {
    Handler load;
    Handler closed;
    std::map<std::string, std::vector<ContextEntry>, std::less<>> contextEntries;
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
    std::vector<ContextEntry> contextEntries;
};

} // namespace hueloom::forms
