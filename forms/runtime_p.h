#pragma once

// The process-wide settings the builder applies to every window it builds.

#include <functional>
#include <map>

namespace hueloom::forms {

std::map<int, std::function<void()>>& windowKeys();

} // namespace hueloom::forms
