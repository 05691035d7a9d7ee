#pragma once

// The drive, folder and file lists of the browser windows.

#include "control_events.h"
#include "design.h"

class QWidget;

namespace hueloom::forms {

QWidget* createDriveList(const ControlDesign& design, QWidget* parent, const ControlEvents& events);
QWidget* createFolderList(const ControlDesign& design, QWidget* parent,
                          const ControlEvents& events);
QWidget* createFileList(const ControlDesign& design, QWidget* parent, const ControlEvents& events);

} // namespace hueloom::forms
