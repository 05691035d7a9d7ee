#include "drawn_text.h"

#include "escape_p.h"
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
        const int start = m_name.sourceStart[std::size_t(first)];
        const int stop = m_name.sourceStart[std::size_t(end)];
        if (m_pieces.empty() || m_pieces.back().kind != Piece::Kind::Text ||
            m_pieces.back().colour != colour)
            m_pieces.push_back({Piece::Kind::Text, QString(), colour, start, 0});
        Piece& piece = m_pieces.back();
        piece.sourceLength = stop - piece.sourceStart;
        const qsizetype at = piece.text.size();
        piece.text.resize(at + (end - first));
        QChar* out = piece.text.data() + at;
        for (qsizetype byte = first; byte < end; ++byte)
            *out++ = characterOf(static_cast<unsigned char>(m_name.bytes[byte]));
    }

    void addIcon(const QString& key, qsizetype byte, int length, Rgb colour) {
        const int start = m_name.sourceStart[std::size_t(byte)];
        m_pieces.push_back(
            {Piece::Kind::Icon, key, colour, start, m_name.sourceLength(byte, byte + length)});
    }

    std::vector<Piece> take() { return std::move(m_pieces); }

private:
    const EncodedName& m_name;
    std::vector<Piece> m_pieces;
};

// Where the characters from byte i (not a code) end: at the next code or
// at end.
qsizetype plainRunEnd(const EncodedName& name, qsizetype i, qsizetype end) {
    do
        ++i;
    while (i < end && escapeAt(name, i).length == 0);
    return i;
}

Rgb clamped(Rgb colour) {
    return {std::clamp(colour.r, 0.0f, 1.0f), std::clamp(colour.g, 0.0f, 1.0f),
            std::clamp(colour.b, 0.0f, 1.0f)};
}

// The digits of "^cRGB": each byte minus '0' times a ninth, not clamped here
// (a letter gives more than 1, a sign less than 0; the drawn colour is).
float customChannel(unsigned char byte) {
    return float(double(int(byte) - '0') * 0.11111111);
}

// idDeviceContext::DrawText. The current colour is a base (set by a colour
// code) plus a brightness step that "^+" and "^-" move by 0.1 and every
// colour code resets. "^nD" runs the code after it D times (at most 9; 0 or
// less skips it, and repeats add up through a chain of "^n" codes).
std::vector<Piece> gamePieces(const EncodedName& name, Rgb defaultColour) {
    PieceList pieces(name);
    Rgb base = defaultColour;
    float step = 0;
    const auto drawn = [&] { return clamped({base.r + step, base.g + step, base.b + step}); };

    const qsizetype end = name.cStringLength();
    qsizetype i = 0;
    while (i < end) {
        Escape escape = escapeAt(name, i);
        if (escape.length == 0) {
            const qsizetype run = plainRunEnd(name, i, end);
            pieces.addCharacters(i, run, drawn());
            i = run;
            continue;
        }
        int repeats = 0;
        while (true) {
            switch (name.at(i + 1)) {
            case '+':
                step = float(double(step) + 0.1);
                break;
            case '-':
                step = float(double(step) - 0.1);
                break;
            case '0':
            case 'r':
            case 'R':
                base = defaultColour;
                step = 0;
                break;
            case 'c':
            case 'C':
                base = {customChannel(name.byteAt(i + 2)), customChannel(name.byteAt(i + 3)),
                        customChannel(name.byteAt(i + 4))};
                step = 0;
                break;
            case 'i':
            case 'I': {
                const QString key = fromWindows1252(QByteArrayView(name.bytes).sliced(i + 2, 3));
                if (iconKind(key).type != IconType::Unknown)
                    pieces.addIcon(key, i, escape.length, drawn());
                break;
            }
            case 'n':
            case 'N':
                repeats += std::min(int(name.byteAt(i + 2)) - '0', 9);
                i += escape.length;
                escape = escapeAt(name, i);
                if (escape.length == 0)
                    repeats = 0;
                break;
            default: // the colour digits and ':'
                base = colourForIndex(name.byteAt(i + 1));
                step = 0;
                break;
            }
            if (--repeats < 0)
                break;
        }
        i += escape.length;
    }
    return pieces.take();
}

// idConsoleLocal::Print: each character is stored with a colour index; only
// colour-index codes change it, "^0" to the console's own (index 10).
std::vector<Piece> consolePieces(const EncodedName& name) {
    PieceList pieces(name);
    constexpr int kConsoleIndex = 10;
    int index = kConsoleIndex;
    const qsizetype end = name.cStringLength();
    qsizetype i = 0;
    while (i < end) {
        const Escape escape = escapeAt(name, i);
        if (escape.length == 0) {
            const qsizetype run = plainRunEnd(name, i, end);
            pieces.addCharacters(i, run, colourForIndex(index));
            i = run;
            continue;
        }
        if (escape.type == EscapeType::ColourIndex)
            index = name.at(i + 1) == '0' ? kConsoleIndex : name.byteAt(i + 1) & 15;
        i += escape.length;
    }
    return pieces.take();
}

} // namespace

std::vector<Piece> drawnPieces(const QString& name, Surface surface, Rgb defaultColour) {
    const EncodedName encoded = encodeName(name);
    return surface == Surface::Game ? gamePieces(encoded, defaultColour) : consolePieces(encoded);
}

int visibleLength(const QString& name) {
    const EncodedName encoded = encodeName(name);
    const qsizetype end = encoded.cStringLength();
    int length = 0;
    for (qsizetype i = 0; i < end;) {
        const Escape escape = escapeAt(encoded, i);
        if (escape.length) {
            i += escape.length;
        } else {
            ++i;
            ++length;
        }
    }
    return length;
}

int bindBytes(const QString& name) {
    return int(toWindows1252(name).size());
}

} // namespace hueloom::game_text
