#pragma once

#include "forms/design.h"

namespace hueloom::main_window {

inline constexpr auto kMainWindowCaption = "Vextor's Hueloom V 1.2";

const forms::WindowDesign& mainWindowDesign();

} // namespace hueloom::main_window
