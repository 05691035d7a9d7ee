#include "colour_words.h"

#include "game_text/icons.h"

#include <QStringList>

#include <array>
#include <limits>

namespace hueloom::ingame_preview {

namespace {

struct NamedColour {
    const char16_t* name;
    game_text::Rgb colour;
};

constexpr std::array kNamedColours{
    NamedColour{u"black", {0, 0, 0}},
    NamedColour{u"white", {1, 1, 1}},
    NamedColour{u"grey", {0.5f, 0.5f, 0.5f}},
    NamedColour{u"light grey", {0.78f, 0.78f, 0.78f}},
    NamedColour{u"dark grey", {0.25f, 0.25f, 0.25f}},
    NamedColour{u"red", {1, 0, 0}},
    NamedColour{u"dark red", {0.5f, 0, 0}},
    NamedColour{u"green", {0, 1, 0}},
    NamedColour{u"dark green", {0, 0.5f, 0}},
    NamedColour{u"blue", {0, 0, 1}},
    NamedColour{u"navy", {0, 0, 0.5f}},
    NamedColour{u"yellow", {1, 1, 0}},
    NamedColour{u"olive", {0.5f, 0.5f, 0}},
    NamedColour{u"cyan", {0, 1, 1}},
    NamedColour{u"teal", {0, 0.5f, 0.5f}},
    NamedColour{u"magenta", {1, 0, 1}},
    NamedColour{u"purple", {0.5f, 0, 0.5f}},
    NamedColour{u"orange", {1, 0.55f, 0}},
    NamedColour{u"brown", {0.55f, 0.3f, 0.1f}},
    NamedColour{u"pink", {1, 0.6f, 0.75f}},
    NamedColour{u"sky blue", {0.5f, 0.75f, 1}},
    NamedColour{u"lime", {0.6f, 1, 0.2f}},
    NamedColour{u"violet", {0.6f, 0.4f, 1}},
};

} // namespace

QString colourWord(game_text::Rgb colour) {
    const NamedColour* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const NamedColour& named : kNamedColours) {
        const float dr = named.colour.r - colour.r;
        const float dg = named.colour.g - colour.g;
        const float db = named.colour.b - colour.b;
        // Weighted as the eye weighs the channels.
        const float distance = 0.3f * dr * dr + 0.59f * dg * dg + 0.11f * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &named;
        }
    }
    return QString::fromUtf16(best->name);
}

QString readAloud(const std::vector<game_text::Piece>& pieces) {
    QStringList parts;
    for (const game_text::Piece& piece : pieces) {
        if (piece.kind == game_text::Piece::Kind::Icon) {
            const game_text::IconKind kind = game_text::iconKind(piece.text);
            const QString what = kind.description.isEmpty() ? piece.text : kind.description;
            parts.append(QStringLiteral("a %1 icon").arg(what.toLower()));
        } else if (!piece.text.trimmed().isEmpty()) {
            parts.append(QStringLiteral("%1 in %2").arg(piece.text, colourWord(piece.colour)));
        }
    }
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QStringLiteral(", "));
}

} // namespace hueloom::ingame_preview
