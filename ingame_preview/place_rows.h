#pragma once

// The preview's rows of places: the name as the game's scoreboard, chat,
// kill feed, frag notice, crosshair, server browser, name box and console
// show it, in the game's own fonts once they have been read from the
// installation, and one line saying what they are drawn with.

#include "place_picture.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QScrollArea;

namespace hueloom::ingame_preview {

class GameFontSource;

class PlaceRows : public QWidget {
    Q_OBJECT
public:
    // The fonts come from the folder (a q4base or the folder above it), or
    // with none from the installation the folder search finds; reading
    // starts when the rows first show.
    explicit PlaceRows(const QString& gameFolder = {}, QWidget* parent = nullptr);

    void setName(const std::optional<QString>& name);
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

    GameFontSource* m_source;
    QLabel* m_status;
    QComboBox* m_scale;
    QScrollArea* m_scroll = nullptr;
    std::array<QLabel*, kAllPlaces.size()> m_rows{};
    std::optional<QString> m_name;
};

} // namespace hueloom::ingame_preview
