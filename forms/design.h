#pragma once

// A window's design as plain data: the window's own settings and the fixed
// list of its controls. Positions and sizes are in twips (1/1440 inch); the
// factory in builder.cpp turns a design into widgets.

#include <cstdint>
#include <span>
#include <string_view>

namespace hueloom::forms {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

enum class ControlKind : std::uint8_t {
    Frame,
    Label,
    TextBox,
    Button,
    Picture,
    DriveList,
    FolderList,
    FileList,
};

// Colours the system defines by role, as opposed to fixed RGB values.
enum class SystemColour : std::uint8_t {
    ButtonFace,
    ButtonText,
    MenuText,
    HighlightText,
    Window,
    WindowText,
};

struct Colour {
    enum class Source : std::uint8_t { Standard, Rgb, System };

    Source source = Source::Standard;
    std::uint32_t rgb = 0;
    SystemColour role = SystemColour::ButtonFace;

    static constexpr Colour fromRgb(std::uint32_t value) { return {Source::Rgb, value, {}}; }
    static constexpr Colour fromSystem(SystemColour value) { return {Source::System, 0, value}; }
    constexpr bool isStandard() const { return source == Source::Standard; }
};

enum class FontWeight : std::uint8_t { Regular, Bold };
enum class Alignment : std::uint8_t { Left, Centre, Right };
enum class Pointer : std::uint8_t { Standard, UpArrow, Crosshair };

inline constexpr int kNoIndex = -1;
inline constexpr int kNoTabPosition = -1;

struct ControlDesign {
    std::string_view name;
    ControlKind kind = ControlKind::Label;
    int index = kNoIndex;         // member index within a group of like controls
    std::string_view parent = {}; // the containing frame; empty for the window itself
    std::string_view text = {};   // caption or initial text
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tabPosition = kNoTabPosition;
    FontWeight weight = FontWeight::Regular;
    Alignment alignment = Alignment::Left;
    Colour face = {};       // background, or the face of a graphical button
    Colour foreground = {}; // caption or text colour
    std::string_view picture = {};
    Pointer pointer = Pointer::Standard;
    bool graphical = false; // a button whose face shows its colour and picture instead of a caption
    bool wordWrap = false;
    // What assistive technology reads out. A control that shows a caption of
    // its own (frame, label, plain button) is named by it unless the row
    // gives a name. The description says what the control shows or does;
    // it is the control's tooltip too.
    std::string_view accessibleName = {};
    std::string_view description = {};
};

struct WindowDesign {
    std::string_view name;
    std::string_view caption;
    int clientWidth = 0; // twips
    int clientHeight = 0;
    bool closeButton = true;
    std::span<const ControlDesign> controls;
};

} // namespace hueloom::forms
