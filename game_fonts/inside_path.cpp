#include "inside_path.h"

#include <QStringList>

#include <array>

namespace hueloom::game_fonts {

namespace {

using namespace Qt::StringLiterals;

// Windows opens these as devices in any folder and with any extension.
bool isDeviceName(QStringView part) {
    static const std::array<QStringView, 6> plain{u"con", u"prn",    u"aux",
                                                  u"nul", u"conin$", u"conout$"};
    QStringView stem = part.left(part.indexOf(u'.')).trimmed();
    for (const QStringView name : plain) {
        if (stem.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    // COM1-COM9 and LPT1-LPT9, and the superscript digits Windows also takes.
    if (stem.size() == 4 && (stem.startsWith(u"com", Qt::CaseInsensitive) ||
                             stem.startsWith(u"lpt", Qt::CaseInsensitive))) {
        const char16_t digit = stem[3].unicode();
        return (digit >= u'1' && digit <= u'9') || digit == u'\u00b9' || digit == u'\u00b2' ||
               digit == u'\u00b3';
    }
    return false;
}

// "..", and what Windows trims to it or to ".": dots and spaces only.
bool isDotsOnly(QStringView part) {
    for (const QChar c : part) {
        if (c != u'.' && c != u' ')
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> pathInsideInstallation(QStringView path) {
    if (path.startsWith(u'/') || path.startsWith(u'\\') || path.contains(u':') ||
        path.contains(QChar(0)))
        return std::nullopt;
    QStringList parts;
    qsizetype start = 0;
    while (start <= path.size()) {
        qsizetype end = start;
        while (end < path.size() && path[end] != u'/' && path[end] != u'\\')
            ++end;
        const QStringView part = path.sliced(start, end - start);
        start = end + 1;
        if (part.isEmpty() || part == u".")
            continue;
        if (isDotsOnly(part) || isDeviceName(part))
            return std::nullopt;
        parts.append(part.toString());
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(u'/');
}

} // namespace hueloom::game_fonts
