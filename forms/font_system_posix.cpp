// The font system on Linux is fontconfig, whose set-up (its configuration
// files and font caches read and parsed) is most of a window's first text:
// started on a thread of its own, it runs while Qt's own start needs the
// processor for other things, and Qt finds it done.

#include "runtime.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>
#include <utility>

namespace hueloom::forms {

namespace {

class FontSystemStart {
public:
    ~FontSystemStart() { wait(); }

    void start() {
        if (std::exchange(m_started, true))
            return;
        try {
            m_thread = std::thread([] { FcInit(); });
        } catch (const std::system_error&) {
            // No thread to be had: Qt sets it up itself when it needs it.
        }
    }

    void wait() {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
    bool m_started = false;
};

FontSystemStart& fontSystemStart() {
    static FontSystemStart start;
    return start;
}

} // namespace

void startFontSystem() {
    fontSystemStart().start();
}

void waitForFontSystem() {
    fontSystemStart().wait();
}

} // namespace hueloom::forms
