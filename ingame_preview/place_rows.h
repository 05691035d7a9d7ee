#pragma once

// The preview's rows of places: the name as the game's scoreboard, chat,
// kill feed, frag notice, crosshair, server browser, name box and console
// show it, in the game's own fonts once they have been read from the
// installation, one line saying what they are drawn with, and the list of
// installations to draw with. The rows always hold the fonts they draw
// with: the installation's once read, until then and without one their own
// stand-in, made once and kept.

#include "game_folder_list.h"
#include "game_font_source.h"
#include "place_picture.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;

namespace hueloom::game_text {
class NameModel;
}

namespace hueloom::ingame_preview {

class PlaceRows : public QWidget {
    Q_OBJECT
public:
    // The name the model holds, drawn with the stand-in until an
    // installation is chosen in the list, or with the folder given (a q4base
    // or the folder above it), named as the player's choice; an
    // installation's fonts are read when the rows show. The rows draw while
    // they show, and catch up when they show again.
    explicit PlaceRows(const game_text::NameModel& name, const QString& gameFolder = {},
                       QWidget* parent = nullptr);

    GameFolderList* gameFolders() const { return m_folders; }
    // Reads the fonts of each folder chosen from now on, on a loading
    // thread, ending soon once the stop is requested (loadPlaceFonts unless
    // given).
    void setFontReader(FontReader reader) { m_readFonts = std::move(reader); }
    // The fonts the rows draw with now.
    const PlaceFonts& fonts() const { return *m_fonts; }
    // The line that says which fonts draw the rows, and why a stand-in.
    QString status() const;
    // Whether the rows draw the icon, by the fonts they draw with: the
    // installation defines it, or the game's own code writes it.
    bool drawsIcon(const QString& key) const;

signals:
    // The rows were drawn again with other fonts.
    void fontsChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    QString statusText() const;
    // Reads the fonts of the folder chosen, or none; the reading under way
    // is stopped.
    void drawWith(const QString& folder);

    const game_text::NameModel& m_name;
    // The rows' own stand-in, and the fonts drawn with now: the source's
    // once it has read them, else the stand-in. Never null.
    std::shared_ptr<const PlaceFonts> m_standIn;
    std::shared_ptr<const PlaceFonts> m_fonts;
    // Null while no installation is chosen.
    GameFontSource* m_source = nullptr;
    FontReader m_readFonts;
    // Why the folder the player named last was refused, until the next choice.
    QString m_refusal;
    QLabel* m_status;
    QComboBox* m_scale;
    GameFolderList* m_folders;
    QScrollArea* m_scroll = nullptr;
    std::array<QLabel*, kAllPlaces.size()> m_rows{};
    // What each row shows now.
    std::array<PlaceArea, kAllPlaces.size()> m_shown;
};

} // namespace hueloom::ingame_preview
