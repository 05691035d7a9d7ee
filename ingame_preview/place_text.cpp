#include "place_text_p.h"

#include "game_text/colour.h"

#include <algorithm>
#include <string_view>

namespace hueloom::ingame_preview {

namespace {

// The code at byte i: its length, or 0 when the bytes there are text. A
// code that needs bytes past the end (or past a NUL) is text.
int codeLength(QByteArrayView bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return k < bytes.size() ? bytes[k] : '\0'; };
    if (at(i) != '^')
        return 0;
    const char selector = at(i + 1);
    if (selector == '\0' || selector == '^')
        return 0;
    if (std::string_view("0123456789:+-rR").find(selector) != std::string_view::npos)
        return 2;
    if (std::string_view("cCiI").find(selector) != std::string_view::npos)
        return at(i + 2) && at(i + 3) && at(i + 4) ? 5 : 0;
    if (selector == 'n' || selector == 'N')
        return at(i + 2) ? 3 : 0;
    return 0;
}

float channel(unsigned char byte) {
    return float(double(int(byte) - '0') * 0.11111111);
}

} // namespace

std::vector<TextItem> textItems(QByteArrayView bytes, Rgba placeColour, const IconTest& drawsIcon) {
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    std::vector<TextItem> items;
    items.reserve(std::size_t(bytes.size()));
    Rgba base = placeColour;
    float step = 0;
    const auto drawn = [&] {
        const auto clamp = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
        return Rgba{clamp(base.r + step), clamp(base.g + step), clamp(base.b + step), base.a};
    };
    const auto byteAt = [&](qsizetype k) {
        return static_cast<unsigned char>(k < bytes.size() ? bytes[k] : '\0');
    };
    qsizetype i = 0;
    qsizetype lastCode = 0;
    qsizetype lastCodeLength = 0;
    qsizetype lastColour = 0;
    qsizetype lastColourLength = 0;
    while (i < bytes.size()) {
        int length = codeLength(bytes, i);
        if (length == 0) {
            items.push_back({TextItem::Kind::Glyph,
                             byteAt(i),
                             {},
                             drawn(),
                             i,
                             lastCode,
                             lastCodeLength,
                             lastColour,
                             lastColourLength});
            ++i;
            continue;
        }
        const qsizetype codeStart = i;
        // "^nD" runs the code after it D more times (at most 9), and the
        // repeats of a chain of them add up.
        int repeats = 0;
        while (true) {
            switch (bytes[i + 1]) {
            case '+':
                step = float(double(step) + 0.1);
                break;
            case '-':
                step = float(double(step) - 0.1);
                break;
            case '0':
            case 'r':
            case 'R':
                base = {placeColour.r, placeColour.g, placeColour.b, base.a};
                step = 0;
                break;
            case 'c':
            case 'C':
                base = {channel(byteAt(i + 2)), channel(byteAt(i + 3)), channel(byteAt(i + 4)),
                        base.a};
                step = 0;
                break;
            case 'i':
            case 'I': {
                const QString code = QString::fromLatin1(bytes.sliced(i + 2, 3));
                if (drawsIcon(code))
                    items.push_back({TextItem::Kind::Icon, 0, code, drawn(), codeStart, lastCode,
                                     lastCodeLength, lastColour, lastColourLength});
                break;
            }
            case 'n':
            case 'N':
                repeats += std::min(int(byteAt(i + 2)) - '0', 9);
                i += length;
                length = codeLength(bytes, i);
                if (length == 0)
                    repeats = 0;
                break;
            default: { // a digit or ':'
                const game_text::Rgb colour = game_text::colourForIndex(byteAt(i + 1));
                base = {colour.r, colour.g, colour.b, base.a};
                step = 0;
                break;
            }
            }
            if (length == 0 || --repeats < 0)
                break;
        }
        i += length;
        lastCode = codeStart;
        lastCodeLength = i - codeStart;
        // The chain's last code starts length bytes back; a "^n" before text
        // is no code of its own.
        const bool icon =
            length > 0 && (bytes[i - length + 1] == 'i' || bytes[i - length + 1] == 'I');
        if (!icon) {
            lastColour = lastCode;
            lastColourLength = lastCodeLength;
        }
    }
    return items;
}

QByteArray withoutCodes(QByteArrayView bytes) {
    QByteArray kept;
    kept.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size() && bytes[i] != '\0') {
        const int length = codeLength(bytes, i);
        if (length > 0) {
            i += length;
        } else if (bytes[i] == '^') {
            kept.append('^');
            i += 2;
        } else {
            kept.append(bytes[i++]);
        }
    }
    return kept;
}

} // namespace hueloom::ingame_preview
