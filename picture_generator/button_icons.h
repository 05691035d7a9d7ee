#pragma once

// The small pictures on the icon buttons, each drawn on black at the exact
// size its button shows it.

#include <QImage>
#include <QString>

#include <span>

namespace hueloom::resources::generator {

struct ButtonIcon {
    QString fileName; // under icons/; a 24-bit BMP, or a PNG for the game's icon
    QImage picture;
    // The first eight were published as JPEGs and keep that look pixel for
    // pixel: the picture is passed through the JPEG coder before it is stored.
    bool jpegLook = false;
};

std::span<const ButtonIcon> buttonIcons();

// The picture of the game's one weapon icon that no button shows (w09),
// for the in-game preview.
ButtonIcon gameIcon();

} // namespace hueloom::resources::generator
