#include "caret_codes_p.h"

#include <array>
#include <string_view>

namespace hueloom::game_text {

namespace {

struct CodeRow {
    std::string_view selectors; // the bytes after the caret
    CodeShape shape;
};

// In the order of the behaviour notes: colours by digit, back to the
// place's colour, the two brightness steps, a custom colour, an icon and
// the repeat. Case matters only where both cases are listed.
constexpr std::array kCodeRows{
    CodeRow{"0123456789:", {CodeKind::ColourDigit, 2}},
    CodeRow{"rR", {CodeKind::Reset, 2}},
    CodeRow{"+", {CodeKind::Brighter, 2}},
    CodeRow{"-", {CodeKind::Darker, 2}},
    CodeRow{"cC", {CodeKind::CustomColour, 5}},
    CodeRow{"iI", {CodeKind::Icon, 5}},
    CodeRow{"nN", {CodeKind::Repeat, 3}},
};

// The rows spread over every byte once, so a lookup is one index.
constexpr std::array<CodeShape, 256> kShapeOfSelector = [] {
    std::array<CodeShape, 256> shapes{};
    for (const CodeRow& row : kCodeRows) {
        for (const char selector : row.selectors)
            shapes[static_cast<unsigned char>(selector)] = row.shape;
    }
    return shapes;
}();

} // namespace

CodeShape codeShapeAfterCaret(char selector) {
    return kShapeOfSelector[static_cast<unsigned char>(selector)];
}

CodeShape codeAt(QByteArrayView text, qsizetype i) {
    if (i >= text.size() || text[i] != '^' || i + 1 >= text.size())
        return {};
    const CodeShape shape = codeShapeAfterCaret(text[i + 1]);
    if (shape.kind == CodeKind::None || i + shape.length > text.size())
        return {};
    // The bytes a long code carries may be anything but the end of the text.
    for (qsizetype k = i + 2; k < i + shape.length; ++k) {
        if (text[k] == '\0')
            return {};
    }
    return shape;
}

} // namespace hueloom::game_text
