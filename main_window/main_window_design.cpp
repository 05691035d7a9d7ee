#include "main_window_design.h"

#include <array>

namespace hueloom::main_window {

namespace {

using forms::Alignment;
using forms::Colour;
using forms::ControlDesign;
using forms::ControlKind;
using forms::FontWeight;
using forms::Pointer;
using forms::SystemColour;

constexpr Colour kMenuText = Colour::fromSystem(SystemColour::MenuText);
constexpr Colour kHighlightText = Colour::fromSystem(SystemColour::HighlightText);

constexpr ControlDesign frame(std::string_view name, std::string_view caption, int top, int height,
                              int tab, Colour foreground = {}) {
    return {.name = name,
            .kind = ControlKind::Frame,
            .text = caption,
            .left = 0,
            .top = top,
            .width = 4575,
            .height = height,
            .tabPosition = tab,
            .foreground = foreground};
}

constexpr ControlDesign button(std::string_view name, std::string_view caption, int left, int top,
                               int width, int height, int tab,
                               FontWeight weight = FontWeight::Regular,
                               std::string_view parent = {}, int index = forms::kNoIndex,
                               std::string_view description = {}) {
    return {.name = name,
            .kind = ControlKind::Button,
            .index = index,
            .parent = parent,
            .text = caption,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .tabPosition = tab,
            .weight = weight,
            .description = description};
}

// Named by the colour and the code the member appends (see name_codes.h).
constexpr ControlDesign colourButton(int index, int left, std::uint32_t rgb, int tab,
                                     std::string_view accessibleName,
                                     std::string_view description) {
    return {.name = "color",
            .kind = ControlKind::Button,
            .index = index,
            .parent = "Frame5",
            .left = left,
            .top = 240,
            .width = 255,
            .height = 255,
            .tabPosition = tab,
            .face = Colour::fromRgb(rgb),
            .pointer = Pointer::UpArrow,
            .graphical = true,
            .accessibleName = accessibleName,
            .description = description};
}

// Named by the game's weapon icon for the code the member appends.
constexpr ControlDesign iconButton(int index, int left, int width, Colour face,
                                   std::string_view picture, std::string_view accessibleName,
                                   std::string_view description) {
    return {.name = "cmdIcon",
            .kind = ControlKind::Button,
            .index = index,
            .parent = "Frame2",
            .left = left,
            .top = 240,
            .width = width,
            .height = 495,
            .tabPosition = 13 + index,
            .face = face,
            .picture = picture,
            .pointer = Pointer::UpArrow,
            .graphical = true,
            .accessibleName = accessibleName,
            .description = description};
}

// Frames come before the controls they hold; later rows are drawn on top.
constexpr std::array kControls{
    ControlDesign{.name = "Image1",
                  .kind = ControlKind::Picture,
                  .left = 0,
                  .top = 0,
                  .width = 4665,
                  .height = 930,
                  .picture = ":/hueloom/banner.bmp",
                  .accessibleName = "Hueloom banner",
                  .description = "The word Hueloom in red-rimmed letters beside two glowing eyes"},

    frame("Frame1", "Name", 840, 615, 5),
    ControlDesign{.name = "txtNamebox",
                  .kind = ControlKind::TextBox,
                  .parent = "Frame1",
                  .left = 120,
                  .top = 240,
                  .width = 4335,
                  .height = 285,
                  .tabPosition = 0,
                  .accessibleName = "Player name",
                  .description = "The name with its codes; every code button appends to its end"},

    frame("Frame5", "Colour Picker", 1440, 615, 6),
    // The faces keep the design's colours; the names say what the game draws.
    colourButton(0, 240, 0x000000, 12, "Own text colour of the place, appends ^0",
                 "Appends ^0, which gives the letters after it the usual text colour of the "
                 "place the name is shown (white on the scoreboard)"),
    colourButton(1, 720, 0xFF0000, 11, "Red, appends ^1",
                 "Appends ^1, which turns the letters after it red"),
    colourButton(2, 1200, 0x00C000, 10, "Green, appends ^2",
                 "Appends ^2, which turns the letters after it green"),
    colourButton(3, 1680, 0xFFFF00, 9, "Yellow, appends ^3",
                 "Appends ^3, which turns the letters after it yellow"),
    colourButton(4, 2160, 0x0000FF, 8, "Blue, appends ^4",
                 "Appends ^4, which turns the letters after it blue"),
    colourButton(5, 2640, 0x00FFFF, 7, "Cyan, appends ^5",
                 "Appends ^5, which turns the letters after it cyan"),
    colourButton(9, 3120, 0xFF00FF, 25, "Magenta, appends ^6",
                 "Appends ^6, which turns the letters after it magenta"),
    colourButton(7, 3600, 0xFFFFFF, 27, "White, appends ^7",
                 "Appends ^7, which turns the letters after it white"),
    colourButton(8, 4080, 0xC0C0C0, 26, "Grey, appends ^8",
                 "Appends ^8, which turns the letters after it grey"),

    frame("Frame6", "Custom Colour", 2040, 735, 28),
    button("CustomColors", "Click here to choose your Custom colours", 600, 240, 3255, 375, 29,
           FontWeight::Regular, "Frame6"),

    frame("Frame3", "Gradient Effect", 2760, 1215, 4),
    ControlDesign{.name = "Label4",
                  .kind = ControlKind::Label,
                  .parent = "Frame3",
                  .text = "TIP : It is best to use one Colour for this. Use once in between each "
                          "Letter",
                  .left = 360,
                  .top = 240,
                  .width = 3735,
                  .height = 375,
                  .tabPosition = 30,
                  .weight = FontWeight::Bold,
                  .alignment = Alignment::Centre,
                  .wordWrap = true},
    button("cmdGradientstart", "Gradient Lighter", 360, 720, 1455, 375, 1, FontWeight::Regular,
           "Frame3", 0, "Appends ^+"),
    button("cmdGradientfinish", "Gradient Darker", 2520, 720, 1455, 375, 2, FontWeight::Regular,
           "Frame3", 0, "Appends ^-"),

    frame("Frame2", "Picture Icons", 3960, 855, 3, kHighlightText),
    iconButton(0, 120, 495, kMenuText, ":/hueloom/icons/icon_0.bmp",
               "Machinegun icon, appends ^Iw01",
               "Appends ^Iw01, which the game shows as the machinegun icon"),
    iconButton(1, 600, 495, kMenuText, ":/hueloom/icons/icon_1.bmp", "Shotgun icon, appends ^Iw02",
               "Appends ^Iw02, which the game shows as the shotgun icon"),
    iconButton(2, 1080, 615, kHighlightText, ":/hueloom/icons/icon_2.bmp",
               "Hyperblaster icon, appends ^Iw03",
               "Appends ^Iw03, which the game shows as the hyperblaster icon"),
    iconButton(3, 1560, 495, kHighlightText, ":/hueloom/icons/icon_3.bmp",
               "Grenade launcher icon, appends ^Iw04",
               "Appends ^Iw04, which the game shows as the grenade launcher icon"),
    iconButton(4, 2040, 495, kHighlightText, ":/hueloom/icons/icon_4.bmp",
               "Nailgun icon, appends ^Iw05",
               "Appends ^Iw05, which the game shows as the nailgun icon"),
    iconButton(5, 2520, 495, kHighlightText, ":/hueloom/icons/icon_5.bmp",
               "Rocket launcher icon, appends ^Iw06",
               "Appends ^Iw06, which the game shows as the rocket launcher icon"),
    iconButton(6, 3000, 495, kHighlightText, ":/hueloom/icons/icon_6.bmp",
               "Railgun icon, appends ^Iw07",
               "Appends ^Iw07, which the game shows as the railgun icon"),
    iconButton(7, 3480, 495, kHighlightText, ":/hueloom/icons/icon_7.bmp",
               "Lightning gun icon, appends ^Iw08",
               "Appends ^Iw08, which the game shows as the lightning gun icon"),
    iconButton(8, 3960, 495, kHighlightText, ":/hueloom/icons/icon_8.bmp",
               "Gauntlet icon, appends ^Iw00",
               "Appends ^Iw00, which the game shows as the gauntlet icon"),

    frame("Frame4", "Add a Bind Key", 4800, 615, 34),
    ControlDesign{.name = "txtBindDisplay",
                  .kind = ControlKind::TextBox,
                  .parent = "Frame4",
                  .text = "n",
                  .left = 600,
                  .top = 240,
                  .width = 255,
                  .height = 285,
                  .tabPosition = 36,
                  .weight = FontWeight::Bold,
                  .alignment = Alignment::Centre,
                  .accessibleName = "Bind key",
                  .description = "The key that sets the name in the game"},
    ControlDesign{.name = "Label1",
                  .kind = ControlKind::Label,
                  .parent = "Frame4",
                  .text = "Select a KEY to use IN game",
                  .left = 1200,
                  .top = 240,
                  .width = 4215,
                  .height = 255,
                  .tabPosition = 35,
                  .weight = FontWeight::Bold},

    button("cmdGenerate", "Preview New Bind", 120, 5520, 975, 495, 23),
    ControlDesign{.name = "txtPreview",
                  .kind = ControlKind::TextBox,
                  .left = 1200,
                  .top = 5520,
                  .width = 3255,
                  .height = 375,
                  .tabPosition = 31,
                  .accessibleName = "Bind line",
                  .description =
                      "The console line Preview New Bind builds from the key and the name"},

    button("cmdBackup", "Backup .cfg", 240, 6120, 975, 495, 32, FontWeight::Bold),
    button("Cfgfile", "Copy to .cfg", 1200, 6120, 975, 495, 33, FontWeight::Bold),
    button("cmdClear", "Clear ", 2400, 6120, 975, 495, 22),
    button("cmdExit", "Exit", 3360, 6120, 975, 495, 24),
};

constexpr forms::WindowDesign kDesign{
    .name = "frmHueloom",
    .caption = kMainWindowCaption,
    .clientWidth = 4545,
    .clientHeight = 6705,
    .closeButton = true,
    .controls = kControls,
};

} // namespace

const forms::WindowDesign& mainWindowDesign() {
    return kDesign;
}

} // namespace hueloom::main_window
