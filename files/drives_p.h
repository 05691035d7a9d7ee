#pragma once

// What the drive code's platform parts give the shared part.

#include <Qt>

namespace hueloom::files::detail {

// Whether two spellings of a path that differ in case name one file.
extern const Qt::CaseSensitivity kPathCase;

} // namespace hueloom::files::detail
