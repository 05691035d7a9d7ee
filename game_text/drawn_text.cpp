#include "drawn_text.h"

#include "caret_codes_p.h"
#include "encoded_name.h"
#include "icons.h"
#include "windows_1252.h"

#include <algorithm>

namespace hueloom::game_text {

namespace {

// Builds the pieces, merging characters of one colour.
class PieceList {
public:
    explicit PieceList(const EncodedName& name)
        : m_name(name) {}

    // The characters of bytes [first, end), none of them a code.
    void addCharacters(qsizetype first, qsizetype end, Rgb colour) {
        const int start = m_name.sourceStart(first);
        if (m_pieces.empty() || m_pieces.back().kind != Piece::Kind::Text ||
            m_pieces.back().colour != colour)
            m_pieces.push_back({Piece::Kind::Text, QString(), colour, start, 0});
        Piece& piece = m_pieces.back();
        piece.sourceLength = m_name.sourceStart(end) - piece.sourceStart;
        const qsizetype at = piece.text.size();
        piece.text.resize(at + (end - first));
        QChar* out = piece.text.data() + at;
        for (qsizetype byte = first; byte < end; ++byte)
            *out++ = characterOf(m_name.byteAt(byte));
    }

    void addIcon(const QString& key, const CaretCode& code, Rgb colour) {
        m_pieces.push_back({Piece::Kind::Icon, key, colour, m_name.sourceStart(code.byte),
                            m_name.sourceLength(code.byte, code.byte + code.length)});
    }

    std::vector<Piece> take() { return std::move(m_pieces); }

private:
    const EncodedName& m_name;
    std::vector<Piece> m_pieces;
};

Rgb clamped(Rgb colour) {
    return {std::clamp(colour.r, 0.0f, 1.0f), std::clamp(colour.g, 0.0f, 1.0f),
            std::clamp(colour.b, 0.0f, 1.0f)};
}

// A channel of "^cRGB": the byte minus '0', in ninths, any byte; not
// clamped here (a letter gives more than 1, a sign less than 0), only the
// drawn colour is.
float customChannel(unsigned char byte) {
    return float(double(int(byte) - '0') * 0.11111111);
}

// Walks the text the game reads, a stretch of characters or one code at a
// time.
template <typename Characters, typename Code>
void walk(const EncodedName& name, Characters characters, Code code) {
    const qsizetype end = name.readLength();
    const std::vector<CaretCode>& codes = name.codes();
    std::size_t next = 0;
    qsizetype i = 0;
    while (i < end) {
        const qsizetype stop = next < codes.size() ? std::min(codes[next].byte, end) : end;
        if (i < stop) {
            characters(i, stop);
            i = stop;
        } else {
            i = code(next);
        }
    }
}

// The current colour is a base (set by a colour code) plus a brightness
// step that "^+" and "^-" move by 0.1 and every colour code resets.
// "^nD" runs the code after it D times (at most 9; 0 or less skips it), and
// along a chain of "^n" codes the counts add up, each link using one.
std::vector<Piece> gamePieces(const EncodedName& name, Rgb placeColour) {
    PieceList pieces(name);
    const std::vector<CaretCode>& codes = name.codes();
    Rgb base = placeColour;
    float step = 0;
    const auto drawn = [&] { return clamped({base.r + step, base.g + step, base.b + step}); };
    const auto apply = [&](const CaretCode& code) {
        const qsizetype at = code.byte;
        switch (code.kind) {
        case CodeKind::ColourDigit:
            base = name.at(at + 1) == '0' ? placeColour : colourForIndex(name.byteAt(at + 1));
            step = 0;
            break;
        case CodeKind::Reset:
            base = placeColour;
            step = 0;
            break;
        case CodeKind::Brighter:
            step = float(double(step) + 0.1);
            break;
        case CodeKind::Darker:
            step = float(double(step) - 0.1);
            break;
        case CodeKind::CustomColour:
            base = {customChannel(name.byteAt(at + 2)), customChannel(name.byteAt(at + 3)),
                    customChannel(name.byteAt(at + 4))};
            step = 0;
            break;
        case CodeKind::Icon:
            if (const QString key = fromWindows1252(QByteArrayView(name.bytes()).sliced(at + 2, 3));
                iconKind(key).type != IconType::Unknown)
                pieces.addIcon(key, code, drawn());
            break;
        case CodeKind::Repeat:
        case CodeKind::None:
            break;
        }
    };
    walk(
        name, [&](qsizetype first, qsizetype end) { pieces.addCharacters(first, end, drawn()); },
        [&](std::size_t& index) {
            int runsLeft = 0;
            std::size_t k = index;
            while (true) {
                const CaretCode& code = codes[k];
                if (code.kind == CodeKind::Repeat) {
                    runsLeft += std::min(int(name.byteAt(code.byte + 2)) - '0', 9);
                    const qsizetype after = code.byte + code.length;
                    if (k + 1 >= codes.size() || codes[k + 1].byte != after ||
                        after >= name.readLength()) {
                        // Nothing to repeat: the repeat was all there was.
                        index = k + 1;
                        return after;
                    }
                    ++k;
                } else {
                    apply(code);
                }
                if (--runsLeft < 0)
                    break;
            }
            index = k + 1;
            return codes[k].byte + codes[k].length;
        });
    return pieces.take();
}

// Each character keeps the colour of the last colour digit before it; "^0"
// goes back to the console's own orange. Every other code is hidden.
std::vector<Piece> consolePieces(const EncodedName& name) {
    PieceList pieces(name);
    Rgb colour = kConsoleOrange;
    walk(
        name, [&](qsizetype first, qsizetype end) { pieces.addCharacters(first, end, colour); },
        [&](std::size_t& index) {
            const CaretCode& code = name.codes()[index++];
            if (code.kind == CodeKind::ColourDigit) {
                const char digit = name.at(code.byte + 1);
                colour = digit == '0' ? kConsoleOrange : colourForIndex(digit);
            }
            return code.byte + code.length;
        });
    return pieces.take();
}

} // namespace

std::vector<Piece> drawnPieces(const EncodedName& name, Surface surface, Rgb defaultColour) {
    return surface == Surface::Game ? gamePieces(name, defaultColour) : consolePieces(name);
}

std::vector<Piece> drawnPieces(const QString& name, Surface surface, Rgb defaultColour) {
    return drawnPieces(EncodedName(name), surface, defaultColour);
}

int visibleLength(const QString& name) {
    return EncodedName(name).visibleLength();
}

int bindBytes(const QString& name) {
    return int(toWindows1252(name).size());
}

} // namespace hueloom::game_text
