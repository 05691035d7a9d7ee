#pragma once

// The designs of the two browser windows, "Copy Quake4Config" and
// "Backup Quake4Config": two lines of instructions over a drive, a folder
// and a file list.

#include "forms/design.h"

namespace hueloom::config_tools {

const forms::WindowDesign& copyWindowDesign();
const forms::WindowDesign& backupWindowDesign();

} // namespace hueloom::config_tools
