#pragma once

// What one load of an installation has spent of the budget: bytes read,
// pixels decoded, time taken, and the pictures already decoded so that each
// file is decoded once however many lines name it. Every reader of the load
// goes through it, and stops with a one-line reason when a cap is reached.

#include "game_files.h"
#include "installation.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

namespace hueloom::game_fonts::detail {

class LoadBudget {
public:
    explicit LoadBudget(LoadClock clock);

    // The file, read within its own cap and what is left of the load's
    // bytes and time; a file that would go over is a one-line problem.
    FileRead read(GameFiles& files, const QString& path, qint64 fileCap);

    // Counts a file read by other means (the player's own configs, read
    // whole up to their cap).
    void countRead(qint64 bytes);

    // Counts a picture file about to be decoded.
    void countPicture();

    // Takes the pixels of a picture about to be decoded (or copied); false
    // and a reason, naming the picture, when it or the load would go over.
    bool takePixels(const QString& what, QSize size, QString* problem);

    // Whether the load has run past its time; the reason once it has.
    bool outOfTime(QString* problem = nullptr);

    // A picture file decoded before in this load, or nothing; a picture
    // that failed is kept as a null image, its problem told once.
    const QImage* decoded(const QString& path) const;
    void keepDecoded(const QString& path, const QImage& picture);

    const LoadSpent& spent() const { return m_spent; }

private:
    LoadClock m_clock;
    LoadClock::result_type m_start;
    LoadSpent m_spent;
    bool m_timeTold = false;
    QHash<QString, QImage> m_pictures; // by the file's path, lower case
};

} // namespace hueloom::game_fonts::detail
