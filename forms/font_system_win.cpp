// Windows lists its fonts through the application object's own font
// database, which starts no sooner than it does: nothing to start early.

#include "runtime.h"

namespace hueloom::forms {

void startFontSystem() {}

void waitForFontSystem() {}

} // namespace hueloom::forms
