// Linked into every program of the thread build (HUELOOM_SANITIZE=thread):
// Qt GUI's own stripes of work run on the thread that asked for them.
//
// Qt GUI splits large image conversions, smooth scaling and fills into
// stripes that it hands to QThreadPool::globalInstance() and waits for on a
// QSemaphore. Debian's Qt is not built with ThreadSanitizer, so neither the
// pool's queue nor the semaphore is visible to it, and every buffer Qt
// allocates on one thread and frees or fills on a pool thread is reported
// as a race: reports from inside Qt, about Qt's own memory, in frames that
// Debian's Qt leaves without names. Running each stripe at once on the
// calling thread gives the same pixels without the pool, so the thread
// check sees every access Qt GUI makes, ours to check, on the thread that
// made the call.
//
// The program's definition of the function takes the place of Qt Core's
// for every library loaded with it; a call that does not come from Qt GUI
// goes on to Qt Core's own.

#include <QThreadPool>

#include <dlfcn.h>

#include <cstring>
#include <functional>

namespace {

bool fromQtGui(const void* returnAddress) {
    Dl_info info{};
    return dladdr(returnAddress, &info) != 0 && info.dli_fname != nullptr &&
           std::strstr(info.dli_fname, "libQt6Gui.so") != nullptr;
}

} // namespace

void QThreadPool::start(std::function<void()> functionToRun, int priority) {
    if (fromQtGui(__builtin_return_address(0))) {
        functionToRun();
        return;
    }
    using Start = void (*)(QThreadPool*, std::function<void()>, int);
    static const auto qtCoreStart =
        reinterpret_cast<Start>(dlsym(RTLD_NEXT, "_ZN11QThreadPool5startESt8functionIFvvEEi"));
    qtCoreStart(this, std::move(functionToRun), priority);
}
