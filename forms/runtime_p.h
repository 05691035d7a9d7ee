#pragma once

// The process-wide settings the builder applies to every window it builds.

#include <functional>
#include <vector>

namespace hueloom::forms {

struct WindowKey {
    int key;
    std::function<void()> run;
};

std::vector<WindowKey>& windowKeys();

} // namespace hueloom::forms
