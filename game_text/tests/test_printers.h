#pragma once

// Short readable forms of the library's values, so a table row reads like
// what the game shows and a failing comparison says what differed.

#include "game_text/colour.h"
#include "game_text/console_model.h"
#include "game_text/drawn_text.h"
#include "game_text/findings.h"
#include "game_text/gradient.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace hueloom::game_text {

// Channels to three decimals: the game's float arithmetic ("^+" steps of 0.1,
// ninths of "^c") stays well inside that.
inline QString describe(Rgb colour) {
    const auto channel = [](float value) {
        return QString::number(std::round(double(value) * 1000) / 1000, 'g', 4);
    };
    return channel(colour.r) + QLatin1Char(',') + channel(colour.g) + QLatin1Char(',') +
           channel(colour.b);
}

// "Vex" 1,0,0 @2+3 for text, [w06] 1,0,0 @5+5 for an icon.
inline QString describe(const Piece& piece) {
    const QString what = piece.kind == Piece::Kind::Text
                             ? QLatin1Char('"') + piece.text + QLatin1Char('"')
                             : QLatin1Char('[') + piece.text + QLatin1Char(']');
    return what + QLatin1Char(' ') + describe(piece.colour) + QLatin1String(" @") +
           QString::number(piece.sourceStart) + QLatin1Char('+') +
           QString::number(piece.sourceLength);
}

inline QStringList describe(const std::vector<Piece>& pieces) {
    QStringList list;
    for (const Piece& piece : pieces)
        list.append(describe(piece));
    return list;
}

inline QString kindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::CodeCutShort:
        return QStringLiteral("CodeCutShort");
    case FindingKind::CustomColourNotDigit:
        return QStringLiteral("CustomColourNotDigit");
    case FindingKind::UnknownIcon:
        return QStringLiteral("UnknownIcon");
    case FindingKind::ZeroIsNotBlack:
        return QStringLiteral("ZeroIsNotBlack");
    case FindingKind::Semicolon:
        return QStringLiteral("Semicolon");
    case FindingKind::DoubleQuote:
        return QStringLiteral("DoubleQuote");
    case FindingKind::Apostrophe:
        return QStringLiteral("Apostrophe");
    case FindingKind::Backslash:
        return QStringLiteral("Backslash");
    case FindingKind::LineBreak:
        return QStringLiteral("LineBreak");
    case FindingKind::Nul:
        return QStringLiteral("Nul");
    case FindingKind::NotInCodePage:
        return QStringLiteral("NotInCodePage");
    case FindingKind::PercentAsDot:
        return QStringLiteral("PercentAsDot");
    case FindingKind::ByteFFEndsName:
        return QStringLiteral("ByteFFEndsName");
    case FindingKind::NumericName:
        return QStringLiteral("NumericName");
    case FindingKind::TooLongForBind:
        return QStringLiteral("TooLongForBind");
    case FindingKind::TooLongForServer:
        return QStringLiteral("TooLongForServer");
    case FindingKind::NoBind:
        return QStringLiteral("NoBind");
    case FindingKind::InvalidKey:
        return QStringLiteral("InvalidKey");
    case FindingKind::NothingBound:
        return QStringLiteral("NothingBound");
    case FindingKind::KeyNamedOtherwise:
        return QStringLiteral("KeyNamedOtherwise");
    case FindingKind::KeyNeverSent:
        return QStringLiteral("KeyNeverSent");
    case FindingKind::BindOverflow:
        return QStringLiteral("BindOverflow");
    case FindingKind::BufferOverflow:
        return QStringLiteral("BufferOverflow");
    case FindingKind::ExtraCommandOnExec:
        return QStringLiteral("ExtraCommandOnExec");
    case FindingKind::ExtraCommandOnPress:
        return QStringLiteral("ExtraCommandOnPress");
    case FindingKind::SettingExpanded:
        return QStringLiteral("SettingExpanded");
    case FindingKind::NameNotSet:
        return QStringLiteral("NameNotSet");
    case FindingKind::NameChanged:
        return QStringLiteral("NameChanged");
    case FindingKind::Place:
        return QStringLiteral("Place");
    }
    return QStringLiteral("?");
}

// "Semicolon@3", or the kind alone for a finding about the whole name.
inline QStringList describe(const std::vector<Finding>& findings) {
    QStringList list;
    for (const Finding& finding : findings) {
        list.append(finding.position < 0 ? kindName(finding.kind)
                                         : kindName(finding.kind) + QLatin1Char('@') +
                                               QString::number(finding.position));
    }
    return list;
}

inline QStringList describe(const std::vector<Level3>& levels) {
    QStringList list;
    for (const Level3 level : levels)
        list.append(levelCode(level));
    return list;
}

// Each command's arguments joined by "|".
inline QStringList describe(const std::vector<ConsoleCommand>& commands) {
    QStringList list;
    for (const ConsoleCommand& command : commands)
        list.append(command.args.join(QLatin1Char('|')));
    return list;
}

} // namespace hueloom::game_text
