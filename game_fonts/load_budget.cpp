#include "load_budget_p.h"

#include "budget.h"

#include <algorithm>

namespace hueloom::game_fonts::detail {

namespace {
using namespace Qt::StringLiterals;

QString mebibytes(qint64 bytes) {
    return u"%1 MiB"_s.arg(bytes >> 20);
}
} // namespace

LoadBudget::LoadBudget(LoadClock clock, std::stop_token stop)
    : m_clock(clock ? std::move(clock) : LoadClock(&std::chrono::steady_clock::now))
    , m_start(m_clock())
    , m_stop(std::move(stop))
    , m_check([this](qint64) { return !over(); }) {}

bool LoadBudget::over(QString* problem) {
    // The clock is read at every question, stopped or not (tests count them).
    const bool late = m_clock() - m_start > budget::kLoadTime;
    const bool stopped = m_stop.stop_requested();
    if (!stopped && !late)
        return false;
    m_ended = true;
    if (problem)
        *problem = stopped ? u"the load was stopped"_s : u"the load is past its time"_s;
    return true;
}

QString LoadBudget::endLine() const {
    return m_stop.stop_requested() ? u"the load was stopped; the rest is not read"_s
                                   : u"the load gave up after %1 s; the rest is not read"_s.arg(
                                         budget::kLoadTime.count());
}

FileRead LoadBudget::read(GameFiles& files, const QString& path, qint64 fileCap, bool looseOnly) {
    FileRead result;
    QString late;
    if (over(&late)) {
        result.problem = u"%1: not read: %2"_s.arg(path, late);
        return result;
    }
    const qint64 left = budget::kBytesInAll - m_spent.bytes;
    const qint64 cap = std::min(fileCap, left);
    if (cap <= 0) {
        result.problem = u"%1: not read: the load has read the %2 it may read in all"_s.arg(
            path, mebibytes(budget::kBytesInAll));
        return result;
    }
    result = files.read(path, cap, looseOnly);
    m_spent.bytes += result.handled;
    if (result.data) {
        ++m_spent.files;
    } else if (result.tooLarge && cap < fileCap) {
        result.problem = u"%1 (%2): more than the %3 bytes left of the %4 a load may read in all"_s
                             .arg(path, result.origin)
                             .arg(cap)
                             .arg(mebibytes(budget::kBytesInAll));
    }
    return result;
}

void LoadBudget::countPicture() {
    ++m_spent.pictures;
}

bool LoadBudget::takePixels(const QString& what, QSize size, QString* problem) {
    const qint64 pixels = qint64(std::max(0, size.width())) * std::max(0, size.height());
    if (pixels > budget::kPicturePixels) {
        *problem =
            u"%1: a picture of %2 × %3, more pixels than the %4 a picture may have"_s.arg(what)
                .arg(size.width())
                .arg(size.height())
                .arg(budget::kPicturePixels);
        return false;
    }
    if (m_spent.pixels + pixels > budget::kPixelsInAll) {
        *problem =
            u"%1: not decoded: the load has decoded %2 of the %3 pixels it may in all"_s.arg(what)
                .arg(m_spent.pixels)
                .arg(budget::kPixelsInAll);
        return false;
    }
    m_spent.pixels += pixels;
    return true;
}

const QImage* LoadBudget::decoded(const QString& path) const {
    const auto found = m_pictures.constFind(path.toLower());
    return found == m_pictures.constEnd() ? nullptr : &*found;
}

void LoadBudget::keepDecoded(const QString& path, const QImage& picture) {
    m_pictures.insert(path.toLower(), picture);
}

} // namespace hueloom::game_fonts::detail
