#include "custom_colours_design.h"

#include "swatch_codes.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace hueloom::custom_colours {

namespace {

constexpr int kPitch = 240; // buttons are 255 square, so neighbours overlap by 15
constexpr int kSwatchSize = 255;
constexpr int kMargin = 120;

// Text generated for one swatch, built at compile time so the design's
// string views have something to point at for the whole run.
class SwatchText {
public:
    constexpr SwatchText& operator<<(std::string_view part) {
        for (char c : part)
            m_chars.at(m_size++) = c; // overflowing fails the build
        return *this;
    }
    constexpr SwatchText& operator<<(int digit) {
        if (digit < 0 || digit > 9)
            throw std::logic_error("one decimal digit at a time");
        m_chars.at(m_size++) = char('0' + digit);
        return *this;
    }
    constexpr std::string_view view() const { return {m_chars.data(), m_size}; }

private:
    std::array<char, 48> m_chars{};
    std::size_t m_size = 0;
};

struct SwatchTexts {
    SwatchText picture;     // ":/hueloom/swatches/swatch_09.gif"
    SwatchText name;        // "Custom colour ^c900"
    SwatchText description; // "Red 9, green 0, blue 0 of 9; appends ^c900"
};

constexpr SwatchTexts swatchTexts(int index) {
    const SwatchDigits digits = swatchDigits(index);
    SwatchText code;
    code << "^c" << digits.red << digits.green << digits.blue;
    SwatchTexts texts;
    texts.picture << ":/hueloom/swatches/swatch_" << index / 10 << index % 10 << ".gif";
    texts.name << "Custom colour " << code.view();
    texts.description << "Red " << digits.red << ", green " << digits.green << ", blue "
                      << digits.blue << " of 9; appends " << code.view();
    return texts;
}

constexpr std::array<SwatchTexts, kSwatchCount> kSwatchTexts = [] {
    std::array<SwatchTexts, kSwatchCount> texts{};
    for (int index = 0; index < kSwatchCount; ++index)
        texts[std::size_t(index)] = swatchTexts(index);
    return texts;
}();

constexpr std::array<forms::ControlDesign, kSwatchCount> kControls = [] {
    std::array<forms::ControlDesign, kSwatchCount> controls{};
    for (int index = 0; index < kSwatchCount; ++index) {
        const int row = index / kSwatchColumns;
        const int column = index % kSwatchColumns;
        const SwatchTexts& texts = kSwatchTexts[std::size_t(index)];
        controls[std::size_t(index)] = {
            .name = "cmdCustomColors",
            .kind = forms::ControlKind::Button,
            .index = index,
            .left = kMargin + kPitch * column,
            .top = kMargin + kPitch * row,
            .width = kSwatchSize,
            .height = kSwatchSize,
            .tabPosition = index,
            .face = forms::Colour::fromRgb(0x404040),
            .picture = texts.picture.view(),
            .pointer = forms::Pointer::Crosshair,
            .graphical = true,
            .accessibleName = texts.name.view(),
            .description = texts.description.view(),
        };
    }
    return controls;
}();

constexpr forms::WindowDesign kDesign{
    .name = "frmCustomColors",
    .caption = "Custom Colour",
    .clientWidth = 2670,
    .clientHeight = 2445,
    .closeButton = true,
    .controls = kControls,
};

} // namespace

const forms::WindowDesign& customColoursDesign() {
    return kDesign;
}

} // namespace hueloom::custom_colours
