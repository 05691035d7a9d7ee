#pragma once

// What a player should know about a name before binding it: codes the game
// reads differently from what the buttons suggest, characters that break
// the bind line, and limits of the game and its servers. Each finding is a
// plain sentence for the player.

#include "other_players.h"

#include <QString>

#include <functional>
#include <vector>

namespace hueloom::game_text {

class EncodedName;

enum class FindingKind {
    // The name's codes, as the game draws them.
    CodeCutShort,         // "^c12" at the end: drawn as plain characters
    CustomColourNotDigit, // "^c9x0": still a colour, the x read as a number
    UnknownIcon,          // "^iabc": draws nothing
    ZeroIsNotBlack,       // "^0" is the place's default colour
    // Characters the console or the bind line cannot carry.
    Semicolon,     // splits the command when the key is pressed
    DoubleQuote,   // ends the bind's quoted text
    Apostrophe,    // ends the quoted name
    Backslash,     // read as "/" (most likely); also said of the bind as a whole
    LineBreak,     // CR or LF: ends the line in the config file
    Nul,           // the game stops reading the config file
    NotInCodePage, // written as "?"; once for each character
    // What servers do with the name.
    PercentAsDot,     // other players see "." for "%"
    ByteFFEndsName,   // "ÿ" ends the name on servers; at the first one
    NumericName,      // servers add "_"
    TooLongForBind,   // longer than the bind command can hold
    TooLongForServer, // cut to 1023 bytes, of those before any byte 255
    // What the console model finds for a config line (console_model.h).
    NoBind,              // the line runs no bind command with a key
    InvalidKey,          // the game has no key by that name
    NothingBound,        // "bind KEY" with no command: only prints the binding
    KeyNamedOtherwise,   // the key the game binds has another name than the one given
    KeyNeverSent,        // a capital letter: the keyboard sends lower case
    BindOverflow,        // the bound command is longer than 1023 bytes
    BufferOverflow,      // the text does not fit the command buffer: nothing runs
    ExtraCommandOnExec,  // reading the config runs another command too
    ExtraCommandOnPress, // pressing the key runs another command too
    SettingExpanded,     // "$name" replaced by a setting's value
    NameNotSet,          // pressing the key does not set the name
    NameChanged,         // the key sets another name than the one typed
    Place,               // what a place of the game does with the name (place_findings.h)
};

struct Finding {
    FindingKind kind;
    int position = -1; // index in the name of the character concerned; -1 for the whole name
    QString message;

    friend bool operator==(const Finding&, const Finding&) = default;
};

// Whether the game draws an icon for a key ("w06"): by default, whether the
// game's own files define it (icons.h); an installation's own answer where
// one is read.
using IconDefined = std::function<bool(const QString& key)>;

// Findings ordered by position, the ones about the whole name last.
std::vector<Finding> nameFindings(const EncodedName& name, const IconDefined& defined = {});
std::vector<Finding> nameFindings(const QString& name, const IconDefined& defined = {});

// The name holds ';', '"', CR, LF or NUL: the bind line cannot carry it.
bool breaksBind(const QString& name);
// The same for the key, and a key of blanks or nothing, which names none.
bool keyBreaksBind(const QString& key);

// Bytes of the bound command around the name: "seta ui_name '" and "'".
inline constexpr int kBoundTextAroundName = 15;
// The bind command holds 1024 bytes of command text, a terminating byte
// included, and does not check: a longer text overflows it.
inline constexpr int kMaxBoundTextBytes = 1023;
inline constexpr int kMaxNameBytesForBind = kMaxBoundTextBytes - kBoundTextAroundName;

// A character as the findings name it: quoted where it shows, by its code
// point ("U+0081") where it shows nothing, so that two such read apart.
QString characterName(const QString& character);

} // namespace hueloom::game_text
