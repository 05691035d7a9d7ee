#include "custom_colours_design.h"

#include "swatch_codes.h"

#include <array>

namespace hueloom::custom_colours {

namespace {

constexpr int kPitch = 240; // buttons are 255 square, so neighbours overlap by 15
constexpr int kSwatchSize = 255;
constexpr int kMargin = 120;

// ":/hueloom/swatches/swatch_NN.gif", built at compile time so the design's
// string views have something to point at.
constexpr std::string_view kPicturePrefix = ":/hueloom/swatches/swatch_";
constexpr std::string_view kPictureSuffix = ".gif";
constexpr std::size_t kPicturePathLength = kPicturePrefix.size() + 2 + kPictureSuffix.size();
using PicturePath = std::array<char, kPicturePathLength>;

constexpr PicturePath picturePath(int index) {
    PicturePath path{};
    std::size_t at = 0;
    for (char c : kPicturePrefix)
        path[at++] = c;
    path[at++] = char('0' + index / 10);
    path[at++] = char('0' + index % 10);
    for (char c : kPictureSuffix)
        path[at++] = c;
    return path;
}

constexpr std::array<PicturePath, kSwatchCount> kPicturePaths = [] {
    std::array<PicturePath, kSwatchCount> paths{};
    for (int index = 0; index < kSwatchCount; ++index)
        paths[std::size_t(index)] = picturePath(index);
    return paths;
}();

constexpr std::array<forms::ControlDesign, kSwatchCount> kControls = [] {
    std::array<forms::ControlDesign, kSwatchCount> controls{};
    for (int index = 0; index < kSwatchCount; ++index) {
        const int row = index / kSwatchColumns;
        const int column = index % kSwatchColumns;
        const PicturePath& picture = kPicturePaths[std::size_t(index)];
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
            .picture = std::string_view(picture.data(), picture.size()),
            .pointer = forms::Pointer::Crosshair,
            .graphical = true,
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
