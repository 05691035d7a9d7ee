#include "game_font_source.h"

#include "game_fonts/installation.h"

#include <QThread>

namespace hueloom::ingame_preview {

namespace {
using namespace Qt::StringLiterals;
}

std::shared_ptr<const PlaceFonts> loadPlaceFonts(const QString& folder) {
    return PlaceFonts::fromInstallation(
        game_fonts::loadInstallation(folder, game_fonts::placeFontNeeds()));
}

GameFontSource::GameFontSource(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_fonts(PlaceFonts::standIn(u"the game's fonts are not read yet"_s)) {}

GameFontSource::~GameFontSource() {
    // Waits for a reading still under way: nothing ends it early, so on a
    // slow or hanging disk the wait lasts as long as the reading.
    if (m_thread)
        m_thread->wait();
}

void GameFontSource::start() {
    if (m_thread)
        return;
    auto result = std::make_shared<std::shared_ptr<const PlaceFonts>>();
    m_thread = QThread::create([folder = m_folder, result] { *result = loadPlaceFonts(folder); });
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, [this, result] {
        if (*result)
            m_fonts = *result;
        m_loading = false;
        emit fontsChanged();
    });
    m_loading = true;
    m_thread->start(QThread::LowPriority);
}

bool GameFontSource::isLoading() const {
    return m_loading;
}

} // namespace hueloom::ingame_preview
