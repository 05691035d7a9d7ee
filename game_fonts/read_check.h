#pragma once

// How a reader of the player's files is stopped. Between two pieces of its
// work, never more than kReadStep bytes of input or output apart, a reader
// asks whether it may go on; a load answers no once it is stopped or past
// its time, and the reader returns at once with what it has. The question
// is also the readers' seam: a test counts what a reader handles.

#include <QtGlobal>

#include <functional>
#include <limits>

namespace hueloom::game_fonts {

// The most a reader handles (reads, inflates, decodes or scans) between two
// questions.
inline constexpr qint64 kReadStep = 64 * 1024;
// The most a reader handles between two calls of ReadPace::at: half a step,
// so that the questions, asked once half a step has passed, are never more
// than a step apart.
inline constexpr qint64 kReadUnit = kReadStep / 2;

// Asked with the bytes the reader has handled so far (rising); false: stop.
// An empty one never stops a reader.
using ReadCheck = std::function<bool(qint64 handled)>;

// A reader's side of the question: it tells how far it has got, and the
// check is asked once half a step has passed since the last time, and at
// the start.
class ReadPace {
public:
    explicit ReadPace(const ReadCheck* check = nullptr)
        : m_check(check && *check ? check : nullptr) {}

    // Whether the reader may go on, having handled this many bytes (at most
    // kReadUnit more than at its last call). Once told to stop, always false.
    bool at(qint64 handled) {
        if (handled < m_next)
            return !m_stopped;
        if (!m_stopped && m_check && !(*m_check)(handled))
            m_stopped = true;
        m_next = m_stopped ? std::numeric_limits<qint64>::max() : handled + kReadUnit;
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    const ReadCheck* m_check;
    qint64 m_next = 0;
    bool m_stopped = false;
};

} // namespace hueloom::game_fonts
