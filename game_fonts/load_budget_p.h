#pragma once

// What one load of an installation has spent of the budget: bytes read,
// pixels decoded, time taken, and the pictures already decoded so that each
// file is decoded once however many lines name it. Every reader of the load
// goes through it, and stops with a one-line reason when a cap is reached,
// the load is past its time or it is stopped.

#include "game_files.h"
#include "installation.h"
#include "read_check.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <stop_token>

namespace hueloom::game_fonts::detail {

class LoadBudget {
public:
    explicit LoadBudget(LoadClock clock, std::stop_token stop = {});
    LoadBudget(const LoadBudget&) = delete;
    LoadBudget& operator=(const LoadBudget&) = delete;

    // The question every reader of the load asks as it goes: true while
    // the load is neither stopped nor past its time.
    const ReadCheck& check() const { return m_check; }

    // The file, read within its own cap and what is left of the load's
    // bytes and time; a file that would go over is a one-line problem. What
    // a failed read handled counts too. Only a loose file when looseOnly.
    FileRead read(GameFiles& files, const QString& path, qint64 fileCap, bool looseOnly = false);

    // Counts a picture file about to be decoded.
    void countPicture();

    // Takes the pixels of a picture about to be decoded (or copied); false
    // and a reason, naming the picture, when it or the load would go over.
    bool takePixels(const QString& what, QSize size, QString* problem);

    // Whether the load is over: stopped, or run past its time; a few words
    // of why, for the line of what is not read.
    bool over(QString* problem = nullptr);
    bool stopped() const { return m_stop.stop_requested(); }
    // Whether the load ended anything early, and the line that says why.
    bool ended() const { return m_ended; }
    QString endLine() const;

    // A picture file decoded before in this load, or nothing; a picture
    // that failed is kept as a null image, its problem told once.
    const QImage* decoded(const QString& path) const;
    void keepDecoded(const QString& path, const QImage& picture);

    const LoadSpent& spent() const { return m_spent; }

private:
    LoadClock m_clock;
    LoadClock::result_type m_start;
    std::stop_token m_stop;
    ReadCheck m_check;
    LoadSpent m_spent;
    bool m_ended = false;
    QHash<QString, QImage> m_pictures; // by the file's path, lower case
};

} // namespace hueloom::game_fonts::detail
