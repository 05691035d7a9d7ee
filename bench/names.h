#pragma once

// Names for the drawing benchmarks: what players write, made long. Runs of
// letters between colour codes ^1..^9, now and then a custom colour ^cRGB
// and, rarely, a weapon's icon; no code is cut short at the end. The same
// name for the same length on every run.

#include <QString>

#include <random>

namespace hueloom::bench {

inline QString mixedName(qsizetype length) {
    std::mt19937 random(1234);
    const auto below = [&random](unsigned bound) { return int(random() % bound); };
    QString name;
    name.reserve(length + 8);
    while (name.size() < length) {
        const int pick = below(100);
        QString next;
        if (pick < 60) {
            for (int letters = 1 + below(6); letters > 0; --letters)
                next += QChar(u'a' + below(26));
        } else if (pick < 85) {
            next = u'^' + QString::number(1 + below(9));
        } else if (pick < 98) {
            next = QStringLiteral("^c%1%2%3").arg(below(10)).arg(below(10)).arg(below(10));
        } else {
            next = QStringLiteral("^Iw0%1").arg(1 + below(8));
        }
        if (name.size() + next.size() > length)
            next = QString(length - name.size(), u'x');
        name += next;
    }
    return name;
}

} // namespace hueloom::bench
