#pragma once

// Lowers the process's file-size limit until lift() or the end of its life:
// with SIGXFSZ ignored, a write past the limit then comes back short and the
// next one fails with EFBIG. A real fault that even root cannot avoid.
// Tests of the whole program leave the signal as the program set it, so a
// program that forgot to ignore it dies in the test as it would for a player.

#include <csignal>

#include <sys/resource.h>

class FileSizeLimit {
public:
    enum class Signal { Ignore, AsTheProgramSetIt };

    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignore)
        : m_setsSignal(signal == Signal::Ignore) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        if (m_setsSignal)
            m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void lift() {
        if (m_lifted)
            return;
        m_lifted = true;
        setrlimit(RLIMIT_FSIZE, &m_saved);
        if (m_setsSignal)
            std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
    bool m_setsSignal = true;
    bool m_lifted = false;
};
