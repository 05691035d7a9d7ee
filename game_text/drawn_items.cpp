#include "drawn_items.h"

#include "caret_codes_p.h"

#include <algorithm>

namespace hueloom::game_text {

namespace {

// A channel of "^cRGB": the byte minus '0', in ninths, any byte; not
// clamped here (a letter gives more than 1, a sign less than 0), only the
// drawn colour is.
float customChannel(unsigned char byte) {
    return float(double(int(byte) - '0') * 0.11111111);
}

QByteArrayView upToNul(QByteArrayView text) {
    const qsizetype nul = text.indexOf('\0');
    return nul < 0 ? text : text.first(nul);
}

} // namespace

std::vector<DrawnItem> drawnItems(QByteArrayView text, Surface surface, Rgba startColour,
                                  const IconTest& drawsIcon) {
    text = upToNul(text);
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(text[i]); };
    const Rgb own{startColour.r, startColour.g, startColour.b};
    // The colour in force is a base (set by a colour code) plus a
    // brightness step that "^+" and "^-" move by 0.1 and every colour code
    // resets.
    Rgb base = own;
    float step = 0;
    const auto drawn = [&] {
        const auto clamped = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
        return Rgba{clamped(base.r + step), clamped(base.g + step), clamped(base.b + step),
                    startColour.a};
    };
    ByteSpan lastCode;
    ByteSpan lastColour;
    std::vector<DrawnItem> items;
    items.reserve(std::size_t(text.size()));

    // One code where it applies, on the game's surfaces.
    const auto apply = [&](const CodeShape& code, qsizetype at) {
        switch (code.kind) {
        case CodeKind::ColourDigit:
            base = text[at + 1] == '0' ? own : colourForIndex(byteAt(at + 1));
            step = 0;
            break;
        case CodeKind::Reset:
            base = own;
            step = 0;
            break;
        case CodeKind::Brighter:
            step = float(double(step) + 0.1);
            break;
        case CodeKind::Darker:
            step = float(double(step) - 0.1);
            break;
        case CodeKind::CustomColour:
            base = {customChannel(byteAt(at + 2)), customChannel(byteAt(at + 3)),
                    customChannel(byteAt(at + 4))};
            step = 0;
            break;
        case CodeKind::Icon:
            if (drawsIcon && drawsIcon(text.sliced(at + 2, 3))) {
                DrawnItem icon;
                icon.kind = DrawnItem::Kind::Icon;
                std::copy_n(text.data() + at + 2, 3, icon.key.begin());
                icon.colour = drawn();
                icon.source = {at, code.length};
                icon.lastCode = lastCode;
                icon.lastColour = lastColour;
                items.push_back(icon);
            }
            break;
        case CodeKind::Repeat:
        case CodeKind::None:
            break;
        }
    };

    qsizetype i = 0;
    while (i < text.size()) {
        CodeShape code = codeAt(text, i);
        if (code.length == 0) {
            DrawnItem glyph;
            glyph.byte = byteAt(i);
            glyph.colour = drawn();
            glyph.source = {i, 1};
            glyph.lastCode = lastCode;
            glyph.lastColour = lastColour;
            items.push_back(glyph);
            ++i;
            continue;
        }
        const qsizetype chainStart = i;
        if (surface == Surface::Console) {
            // The console's own colours, and nothing else.
            if (code.kind == CodeKind::ColourDigit)
                apply(code, i);
        } else {
            // "^nD" runs the code after it D times (at most 9; 0 or less
            // skips it), and along a chain of "^n" codes the counts add up,
            // each link using one. A "^n" before text does nothing.
            int runs = 0;
            while (true) {
                if (code.kind == CodeKind::Repeat) {
                    runs += std::min(int(byteAt(i + 2)) - '0', 9);
                    i += code.length;
                    code = codeAt(text, i);
                    if (code.length == 0)
                        runs = 0;
                } else {
                    apply(code, i);
                }
                if (code.length == 0 || --runs < 0)
                    break;
            }
        }
        i += code.length;
        lastCode = {chainStart, i - chainStart};
        if (code.kind != CodeKind::Icon)
            lastColour = lastCode;
    }
    return items;
}

QByteArray withoutCodes(QByteArrayView text, bool* droppedAfterCaret) {
    text = upToNul(text);
    QByteArray kept;
    kept.reserve(text.size());
    bool dropped = false;
    for (qsizetype i = 0; i < text.size();) {
        if (const CodeShape code = codeAt(text, i); code.length > 0) {
            i += code.length;
        } else if (text[i] == '^') {
            kept.append('^');
            dropped = dropped || i + 1 < text.size();
            i += 2;
        } else {
            kept.append(text[i++]);
        }
    }
    if (droppedAfterCaret)
        *droppedAfterCaret = dropped;
    return kept;
}

} // namespace hueloom::game_text
