#pragma once

// The preview's rows of places: the name as the game's scoreboard, chat,
// kill feed, frag notice, crosshair, server browser, name box and console
// show it, in the game's own fonts once they have been read from the
// installation, one line saying what they are drawn with, and the list of
// installations to draw with.

#include "game_folder_list.h"
#include "place_picture.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QComboBox;
class QLabel;
class QScrollArea;

namespace hueloom::ingame_preview {

class GameFontSource;

class PlaceRows : public QWidget {
    Q_OBJECT
public:
    // Drawn with the stand-in until an installation is chosen in the list,
    // or with the folder given (a q4base or the folder above it), named as
    // the player's choice; an installation's fonts are read when the rows
    // show.
    explicit PlaceRows(const QString& gameFolder = {}, QWidget* parent = nullptr);

    // Reads a folder's fonts on a loading thread, ending soon once the stop
    // is requested; loadPlaceFonts unless another is given (tests).
    using FolderLoader = std::function<std::shared_ptr<const PlaceFonts>(const QString& folder,
                                                                         std::stop_token stop)>;
    void setFolderLoader(FolderLoader loader) { m_loader = std::move(loader); }

    void setName(const std::optional<QString>& name);
    GameFolderList* gameFolders() const { return m_folders; }
    // The line that says which fonts draw the rows, and why a stand-in.
    QString status() const;
    // Whether the rows draw the icon: the installation defines it, or the
    // game's own code writes it.
    bool drawsIcon(const QString& key) const;

signals:
    // The rows were drawn again with other fonts.
    void fontsChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    // Reads the fonts of the folder chosen, or none; the reading under way
    // is stopped.
    void drawWith(const QString& folder);

    // Null while no installation is chosen.
    GameFontSource* m_source = nullptr;
    FolderLoader m_loader;
    // Why the folder the player named last was refused, until the next choice.
    QString m_refusal;
    QLabel* m_status;
    QComboBox* m_scale;
    GameFolderList* m_folders;
    QScrollArea* m_scroll = nullptr;
    std::array<QLabel*, kAllPlaces.size()> m_rows{};
    std::optional<QString> m_name;
};

} // namespace hueloom::ingame_preview
