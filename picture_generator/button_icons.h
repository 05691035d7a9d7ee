#pragma once

// The small pictures on the icon buttons, each drawn on black at the exact
// size its button shows it.

#include <QImage>
#include <QString>

#include <span>

namespace hueloom::resources::generator {

struct ButtonIcon {
    QString fileName; // under icons/; the suffix picks JPEG or 24-bit BMP
    QImage picture;
};

std::span<const ButtonIcon> buttonIcons();

// The picture of the game's one weapon icon that no button shows (w09),
// for the in-game preview.
ButtonIcon gameIcon();

} // namespace hueloom::resources::generator
