// The places drawn with fonts of solid block glyphs from a small
// installation made here: where each glyph lands, how wide it is, how far
// the pen moves and what colour it is drawn in, pixel by pixel.

#include "place_colours.h"

#include "game_fonts/installation.h"
#include "game_fonts/tga.h"
#include "game_text/name_model.h"
#include "ingame_preview/place_picture.h"
#include "ingame_preview/place_rows.h"
#include "synthetic_game_p.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace hueloom::ingame_preview;
using namespace hueloom::game_fonts;
using namespace hueloom::game_fonts::synthetic;
using namespace Qt::StringLiterals;

namespace {

constexpr QRgb kChatYellow = 0xffffff8d; // 1, 1, .552
constexpr QRgb kShadow = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

BlockFont blocks(int pointSize) {
    BlockFont font;
    font.pointSize = pointSize;
    font.widths = {{'A', 3}, {'B', 5}, {'W', 6}, {' ', 0}, {'.', 1}, {'\t', 2}};
    return font;
}

Entries fonts() {
    return fontFiles(blocks(12)) + fontFiles(blocks(24)) + fontFiles(blocks(12), u"profont"_s);
}

// lowpixel with the shipped fonts' line metrics: line height 12.68 at 12
// points and 25.37 at 24, the tallest glyph (M here) 14 and 26 units. A is
// 7 wide and moves 8, M 24 and 25; the others as the blocks'.
Entries gameMetricsFonts() {
    Entries entries;
    for (const int size : {12, 24}) {
        BlockFont font;
        font.pointSize = size;
        font.lineHeight = size == 12 ? 12.68f : 25.37f;
        font.widths = {{'A', 7}, {'M', 24}, {' ', 0}};
        font.heights = {{'M', size == 12 ? 14.0f : 26.0f}};
        entries += fontFiles(font);
    }
    return entries;
}

QImage filled(int width, int height, QRgb colour) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// The console's characters: in each 8 × 16 cell but the blank's a block 6
// wide on rows 2 to 13.
QImage bigchars() {
    QImage page = filled(128, 256, qRgba(0, 0, 0, 0));
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 128; ++x) {
            if (x / 8 + y / 16 * 16 != ' ' && x % 8 < 6 && y % 16 >= 2 && y % 16 < 14)
                page.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    }
    return page;
}

// The fonts, a white icon w06 and the quad's (8 × 4) from the player's
// definitions, a green one from the scoreboard menu, and the console's
// characters.
Entries installation() {
    Entries entries = fonts();
    entries.append(
        {u"def/player.def"_s, "\"icon w06\" \"gfx/white\"\n\"icon qad\" \"gfx/white\"\n"});
    entries.append({u"guis/scoreboard.gui"_s, "defineicon \"rgn\" \"gfx/green\"\n"});
    entries.append({u"materials/gfx.mtr"_s, "gfx/2d/bigchars { { map gfx/chars } }\n"});
    entries.append({u"gfx/white.tga"_s, writeTga(filled(8, 4, qRgba(255, 255, 255, 255)))});
    entries.append({u"gfx/green.tga"_s, writeTga(filled(4, 4, qRgba(0, 255, 0, 255)))});
    entries.append({u"gfx/chars.tga"_s, writeTga(bigchars())});
    return entries;
}

constexpr QRgb kRed = 0xffff0000;
const QRgb kFadedRed = over(kRed, 0.8f, kBackground);
constexpr QRgb kTooltip = 0xff2a2f38;
const QRgb kTooltipRed = over(kRed, 0.8f, kTooltip);
const QRgb kNameBoxRed = over(kRed, 0.8f, 0xff0b0e12);
constexpr QRgb kMarine = qRgb(170, 227, 85); // ^c683
constexpr QRgb kCyan = 0xff00ffff;
constexpr QRgb kMagenta = 0xffff00ff;
constexpr QRgb kPureYellow = 0xffffff00;
constexpr QRgb kFollowingYellow = qRgb(255, 255, 140); // 1, 1, .549
const QRgb kNameBoxOrange = over(qRgb(255, 190, 35), 0.8f, 0xff0b0e12);

QString repeated(const char* code, int count, QChar character) {
    return QString::fromLatin1(code) + QString(count, character);
}

// The x of each glyph's left edge along a row: where the colour starts
// after something else.
QList<int> leftEdges(const QImage& image, int y, QRgb colour) {
    QList<int> edges;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == colour && (x == 0 || image.pixel(x - 1, y) != colour))
            edges.append(x);
    }
    return edges;
}

int runLength(const QImage& image, int x, int y) {
    const QRgb colour = image.pixel(x, y);
    int length = 0;
    while (x + length < image.width() && image.pixel(x + length, y) == colour)
        ++length;
    return length;
}

} // namespace

class TestPlacePicture : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_temporary;
    std::shared_ptr<const PlaceFonts> m_fonts;
    std::shared_ptr<const PlaceFonts> m_gameMetrics;

    std::shared_ptr<const PlaceFonts> install(const QString& name, const Entries& entries) {
        const QString q4base = m_temporary.filePath(name + u"/q4base"_s);
        QDir().mkpath(q4base);
        if (!writeArchive(q4base + u"/pak001.pk4"_s, entries))
            return nullptr;
        return PlaceFonts::fromInstallation(loadInstallation(q4base, placeFontNeeds()));
    }

    QImage draw(Place place, const QString& name, int scale = 1) {
        return renderPlaces(name, std::span(&place, 1), scale, *m_fonts);
    }

    // The left edges of the colour along the row y: first, how many, last.
    static void compareEdges(const QImage& image, int y, QRgb colour, int first, int count,
                             int last) {
        const QList<int> edges = leftEdges(image, y, colour);
        const QString seen = u"%1 edges from %2 to %3"_s.arg(edges.size())
                                 .arg(edges.value(0, -1))
                                 .arg(edges.value(edges.size() - 1, -1));
        QVERIFY2(edges.size() == count && edges.value(0) == first && edges.value(count - 1) == last,
                 qPrintable(seen));
    }

private slots:
    void initTestCase() {
        m_fonts = install(u"game"_s, installation());
        QVERIFY(m_fonts);
        QVERIFY2(!m_fonts->isStandIn(), qPrintable(m_fonts->statusLine()));
        m_gameMetrics = install(u"metrics"_s, gameMetricsFonts());
        QVERIFY(m_gameMetrics);
        QVERIFY2(!m_gameMetrics->isStandIn(), qPrintable(m_gameMetrics->statusLine()));
    }

    // Each place with a long name, a tab, a code cut short and an icon: the
    // left edges of the glyphs (and icons) of one colour along one pixel row
    // of the strip, given by the first, how many, and the last. Block fonts:
    // A moves 4 units, B 6, W 7, a dot 2, a tab 3, others 5; an icon moves
    // the pen by its width times W's height (8) over its own height: 16, and
    // measures 16 units. Strips show the canvas from the rows their place
    // starts at (placeTop): y here is the strip's.
    void placesDrawByTheirRules_data() {
        QTest::addColumn<int>("placeNumber");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("y");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("last");
        const auto row = [](const char* title, Place place, const QString& name, int y, QRgb colour,
                            int first, int count, int last) {
            QTest::newRow(title) << int(place) << name << y << colour << first << count << last;
        };
        const QString longName = repeated("^1", 100, u'W');
        const QString tab = u"^1A\tB"_s;
        const QString cutShort = u"^1A^c9"_s;
        const QString icon = u"^1^iw06 A"_s;
        const QString byte255 = u"^1Vex\u00FFtor"_s;

        // Unit .88: W moves 7, A 4; each layout's name column, clipped; a
        // tab starts the clan's field.
        struct Layout {
            const char* name;
            Place place;
            int left;      // the name column's
            int lastW;     // of the long name, the last W that starts in the column
            int longCount; // how many start there
            int clan;      // the clan column's left
        };
        for (const Layout& layout :
             {Layout{"scoreboard", Place::Scoreboard, 149, 331, 27, 338},
              Layout{"ctf", Place::CtfScoreboard, 159, 327, 25, 338},
              Layout{"spectators", Place::SpectatorList, 133, 315, 27, 322},
              Layout{"tourney", Place::TourneyList, 58, 254, 29, 263},
              Layout{"tourney spectators", Place::TourneySpectators, 42, 252, 31, 263}}) {
            const int x = layout.left;
            QTest::addRow("%s long name", layout.name) << int(layout.place) << longName << 7 << kRed
                                                       << x << layout.longCount << layout.lastW;
            QTest::addRow("%s tab", layout.name)
                << int(layout.place) << u"^1A\t^1B"_s << 7 << kRed << x << 2 << layout.clan;
            QTest::addRow("%s cut-short code", layout.name)
                << int(layout.place) << cutShort << 7 << kRed << x << 4 << x + 14;
            QTest::addRow("%s icon", layout.name)
                << int(layout.place) << icon << 7 << kRed << x << 2 << x + 17;
        }
        // The tab moves the row's fields along: "Vx" in the score's, "12"
        // in the time's, "3:05" in the ping's; the ping (48) is dropped.
        row("scoreboard tab moves the row", Place::Scoreboard, u"^1A\t^1B"_s, 7, kWhite, 437, 8,
            540);
        // What other players receive: up to byte 255, "%" as ".", "_" after
        // a name that reads as a number (the row's other fields white too).
        row("scoreboard byte 255 ends the name", Place::Scoreboard, byte255, 7, kRed, 149, 3, 159);
        row("scoreboard percent as dot", Place::Scoreboard, u"^1A%B"_s, 7, kRed, 149, 3, 155);
        row("scoreboard digits get _", Place::Scoreboard, u"12345"_s, 7, kWhite, 149, 16, 530);
        row("scoreboard empty name is _", Place::Scoreboard, QString(), 7, kWhite, 149, 11, 530);

        // The HUD's score panel: unit .88 from x 25, the leader's box 39 +
        // 16 (the name), the runner-up's 68 + 16; baseline 41 + 7, the next
        // line's 8.75 lower, below the box: one line, cut at the box (23 +
        // 112) or ended at its last blank that fits.
        row("hud short name", Place::HudScore, u"^1A"_s, 8, kRed, 25, 1, 25);
        row("hud baseline", Place::HudScore, u"^1A"_s, 11, kRed, 25, 1, 25);
        row("hud below the baseline", Place::HudScore, u"^1A"_s, 12, kRed, 0, 0, 0);
        row("hud runner-up", Place::HudScore, u"^1A"_s, 37, kWhite, 25, 5, 45);
        // 18 W pass 110 (110.88) and stay; 16 start inside the box.
        row("hud long name", Place::HudScore, longName, 8, kRed, 25, 16, 130);
        row("hud ends at the last blank that fits", Place::HudScore,
            u"^1"_s + QString(10, u'W') + u' ' + QString(10, u'W'), 8, kRed, 25, 10, 88);
        row("hud cut-short code", Place::HudScore, cutShort, 8, kRed, 25, 4, 39);
        row("hud icon", Place::HudScore, icon, 8, kRed, 25, 2, 42);
        row("hud byte 255", Place::HudScore, byte255, 8, kRed, 25, 3, 35);

        // Four history lines from x 10 at unit 1, baselines 15 apart: the
        // line is "^0" + 125 bytes of the name + "^0: gg", split where one
        // byte fewer than fits ends a part (78 W fit in 547, 77 stay); the
        // next part starts with the last code, ^1.
        row("chat long name", Place::Chat, longName, 8, kRed, 10, 77, 542);
        row("chat long name's second part", Place::Chat, longName, 20, kRed, 10, 23, 164);
        // An icon counts its picture's width (8) in the split; as the last
        // code before the split it starts the next part, in the place's
        // colour, the first W running on from it, then "^0: gg".
        row("chat icon at the split drawn again", Place::Chat, repeated("^1^iw06", 120, u'W'), 20,
            kChatYellow, 10, 45, 331);
        // 78 W fit, "^1" passes, the next W overflows: the part ends one
        // byte before it, with a lone caret; the next starts "^0" + "1WW".
        row("chat splits a code in two", Place::Chat, QString(78, u'W') + u"^1WW"_s, 8, kChatYellow,
            10, 79, 556);
        row("chat code split: its digit shows", Place::Chat, QString(78, u'W') + u"^1WW"_s, 20,
            kChatYellow, 10, 6, 40);
        row("chat code split: no red", Place::Chat, QString(78, u'W') + u"^1WW"_s, 20, kRed, 0, 0,
            0);
        // A space past three quarters of the part ends it, and starts the
        // next; one before them does not.
        row("chat splits at a late blank", Place::Chat,
            QString(70, u'W') + u' ' + QString(20, u'W'), 20, kChatYellow, 11, 23, 162);
        row("chat ignores an early blank", Place::Chat, u"W "_s + QString(100, u'W'), 8,
            kChatYellow, 10, 77, 543);
        row("chat tab", Place::Chat, tab, 8, kRed, 10, 3, 17);
        // "^c" + "^0^" is a colour: "0: gg" after it in magenta.
        row("chat cut-short code", Place::Chat, u"A^c"_s, 8, kMagenta, 14, 4, 30);
        row("chat icon", Place::Chat, icon, 8, kRed, 10, 2, 27);
        // Byte 255 ends the name; the rest is the whole message, "gg" lost.
        row("chat byte 255", Place::Chat, u"^1A\u00FF^2B"_s, 8, 0xff00ff00, 20, 1, 20);
        row("chat byte 255's name", Place::Chat, byte255, 8, kRed, 10, 3, 20);

        // Team chat: "^0" + name + "^0 (^c683Marine^0)", then "^0: " and
        // "^c683gg", split as chat is: the mark and the message in the
        // team's colour, the brackets and ": " in the chat's.
        row("team chat short name", Place::TeamChat, u"^1A"_s, 8, kRed, 10, 1, 10);
        row("team chat mark and message", Place::TeamChat, u"^1A"_s, 8, kMarine, 20, 8, 66);
        row("team chat brackets", Place::TeamChat, u"^1A"_s, 8, kChatYellow, 15, 3, 55);
        row("team chat baseline", Place::TeamChat, u"^1A"_s, 11, kRed, 10, 1, 10);
        row("team chat below the baseline", Place::TeamChat, u"^1A"_s, 12, kRed, 0, 0, 0);
        row("team chat long name", Place::TeamChat, longName, 8, kRed, 10, 77, 542);
        row("team chat long name's second part", Place::TeamChat, longName, 20, kMarine, 177, 8,
            223);
        row("team chat splits at the name's blank", Place::TeamChat,
            u"^1"_s + QString(70, u'W') + u' ' + QString(20, u'W'), 20, kRed, 11, 20, 144);
        row("team chat mark after the split", Place::TeamChat,
            u"^1"_s + QString(70, u'W') + u' ' + QString(20, u'W'), 20, kMarine, 157, 8, 203);
        // 76 W, " (" and "M" fit; "a" overflows: the part ends at the
        // mark's blank, which starts the next after "^0".
        row("team chat splits at the mark's blank", Place::TeamChat, repeated("^1", 76, u'W'), 8,
            kRed, 10, 76, 535);
        row("team chat mark on the next line", Place::TeamChat, repeated("^1", 76, u'W'), 20,
            kMarine, 16, 8, 62);
        // "^c9" + "^0": yellow (1, 1, 0) for the bracket.
        row("team chat cut-short code", Place::TeamChat, cutShort, 8, kPureYellow, 15, 1, 15);
        row("team chat icon", Place::TeamChat, icon, 8, kRed, 10, 2, 27);
        row("team chat icon's line", Place::TeamChat, icon, 8, kMarine, 37, 8, 83);
        // Players keep 127 bytes of the name part: of the mark, " (^c683Mari".
        row("team chat mark cut first", Place::TeamChat, QString(112, u'A'), 8, kMarine, 464, 6,
            495);

        // Right-aligned to 633 by the measured width; a line that passes
        // 280 pixels keeps the item that passed it (41 W, 287 wide, from
        // 346), its start under the frame's clip at 351; no icon or victim.
        row("kill feed long name", Place::KillFeed, longName, 6, kRed, 351, 41, 626);
        // 17 icons (16 each) and a blank fit; the weapon's icon passes 280
        // and stays: 289 wide.
        row("kill feed icon that passes stays", Place::KillFeed, u"^1"_s + u"^iw06"_s.repeated(17),
            6, kChatYellow, 617, 1, 617);
        row("kill feed tab", Place::KillFeed, tab, 6, kRed, 577, 3, 584);
        // " ^r" completes "^c": cyan (0, 1, 1) for the weapon and the victim.
        row("kill feed cut-short code", Place::KillFeed, u"A^c"_s, 6, kCyan, 591, 6, 628);
        row("kill feed icon", Place::KillFeed, icon, 6, kRed, 569, 2, 586);
        row("kill feed quad kill's victim", Place::KillFeed, u"^1A"_s, 21, kRed, 629, 1, 629);
        row("kill feed byte 255", Place::KillFeed, byte255, 6, kRed, 575, 3, 585);
        // Team games: every code goes whole, the team's colour goes first;
        // a caret that starts no code stays and the byte after it goes.
        row("team kill feed colour", Place::KillFeed, u"^1Vex"_s, 36, kMarine, 575, 3, 585);
        row("team kill feed custom colour", Place::KillFeed, u"^c683Vex"_s, 36, kMarine, 575, 3,
            585);
        row("team kill feed caret caret", Place::KillFeed, u"^^1Vex"_s, 36, kRed, 575, 3, 585);
        row("team kill feed caret z", Place::KillFeed, u"A^z1B"_s, 36, kRed, 584, 1, 584);
        row("team kill feed drops icons", Place::KillFeed, icon, 36, kMarine, 586, 1, 586);

        // Unit .72, centred at 102 + (438 - width) / 2, a half pixel kept:
        // "You fragged " measures 52 units. Wrapped at its blanks, baselines
        // 6.25 apart; four fit in the box.
        row("frag notice long name's first line", Place::FragNotice, longName, 6, kChatYellow, 303,
            10, 340);
        // 88 W pass 438 (443) and stay, from 99.5, clipped to the box.
        row("frag notice long name", Place::FragNotice, longName, 12, kRed, 100, 74, 538);
        row("frag notice long name's third line", Place::FragNotice, longName, 18, kRed, 291, 12,
            357);
        row("frag notice breaks at a tab", Place::FragNotice, u"^1A\t"_s + QString(100, u'W'), 6,
            kRed, 343, 1, 343);
        row("frag notice tab", Place::FragNotice, tab, 6, kRed, 340, 3, 346);
        // 51 wide: from 295.5.
        row("frag notice cut-short code", Place::FragNotice, cutShort, 6, kRed, 338, 4, 349);
        // The icon measures 16 units, times the unit too.
        row("frag notice icon", Place::FragNotice, icon, 6, kRed, 337, 2, 354);
        row("frag notice byte 255", Place::FragNotice, byte255, 6, kRed, 339, 3, 347);

        // The victim's notice, "You were fragged by " (84 units) and the
        // killer's name, by the same rules: "^1A" measures 63, from 289.5.
        row("fragged by short name", Place::FraggedBy, u"^1A"_s, 6, kChatYellow, 290, 16, 353);
        row("fragged by short name's colour", Place::FraggedBy, u"^1A"_s, 6, kRed, 358, 1, 358);
        row("fragged by baseline", Place::FraggedBy, u"^1A"_s, 9, kRed, 358, 1, 358);
        row("fragged by below the baseline", Place::FraggedBy, u"^1A"_s, 10, kRed, 0, 0, 0);
        // The name passes the box: the words alone, centred without the
        // blank (59 wide, from 291.5); 88 W on the next line.
        row("fragged by long name's first line", Place::FraggedBy, longName, 6, kChatYellow, 292,
            16, 355);
        row("fragged by long name", Place::FraggedBy, longName, 12, kRed, 100, 74, 538);
        // Broken at the name's blank: 60 W after the words (362 wide, from
        // 140, the W 6 apart, clipped at 540), then 30 W from 245.5.
        row("fragged by breaks at the name's blank", Place::FraggedBy,
            u"^1"_s + QString(60, u'W') + u' ' + QString(30, u'W'), 6, kRed, 208, 56, 538);
        row("fragged by the name's second line", Place::FraggedBy,
            u"^1"_s + QString(60, u'W') + u' ' + QString(30, u'W'), 12, kRed, 246, 30, 420);
        row("fragged by cut-short code", Place::FraggedBy, cutShort, 6, kRed, 352, 4, 363);
        row("fragged by icon", Place::FraggedBy, icon, 6, kRed, 352, 2, 369);

        // Following: "following " and the name, unit .76, centred in 2 +
        // 638, letter spacing -1: a glyph measures its advance rounded up
        // less 1 (W 6, A 3, a letter 4, the blank 0) and moves the pen by
        // (advance - 1) × .76 rounded up (W 5, A 3, a letter 4, the blank
        // 0). "^1A" measures 29, from 306.5.
        row("following short name", Place::Following, u"^1A"_s, 8, kFollowingYellow, 307, 9, 339);
        row("following short name's colour", Place::Following, u"^1A"_s, 8, kRed, 343, 1, 343);
        row("following baseline", Place::Following, u"^1A"_s, 10, kRed, 343, 1, 343);
        row("following below the baseline", Place::Following, u"^1A"_s, 11, kRed, 0, 0, 0);
        // 636 units, 483 wide, from 79.5: the W from 115.5, 5 apart.
        row("following long name", Place::Following, longName, 8, kRed, 116, 100, 611);
        row("following breaks at the name's blank", Place::Following,
            longName + u' ' + QString(60, u'W'), 8, kRed, 116, 100, 611);
        // 60 W, 273 wide, from 184.5, the baseline 7.5 lower.
        row("following the name's second line", Place::Following,
            longName + u' ' + QString(60, u'W'), 15, kRed, 185, 60, 480);
        row("following cut-short code", Place::Following, cutShort, 8, kRed, 338, 4, 349);
        row("following icon", Place::Following, icon, 8, kRed, 337, 2, 353);
        row("following byte 255", Place::Following, byte255, 8, kRed, 339, 3, 347);

        // Unit .88, centred in the text area 209 + 213, wrapped at 35 W (215
        // wide, kept), white at .8 with a shadow, clipped to the box 207 +
        // 215; baselines 8.75 apart, four in the box: name, name, name, clan.
        row("crosshair long name", Place::Crosshair, longName, 7, kFadedRed, 208, 31, 418);
        row("crosshair wraps", Place::Crosshair, longName, 16, kFadedRed, 208, 31, 418);
        row("crosshair third line", Place::Crosshair, longName, 24, kFadedRed, 224, 29, 420);
        // The name's last colour carries over the line feed to the clan.
        row("crosshair clan red after the name", Place::Crosshair, longName, 33, kFadedRed, 312, 2,
            317);
        row("crosshair clan after ^1Vex", Place::Crosshair, u"^1Vex"_s, 16, kFadedRed, 312, 2, 317);
        row("crosshair clan not white", Place::Crosshair, u"^1Vex"_s, 16,
            over(kWhite, 0.8f, kBackground), 0, 0, 0);
        // A later line takes the colour, but the icon is not drawn again.
        row("crosshair icon not drawn again", Place::Crosshair, repeated("^1^iw06", 100, u'W'), 16,
            kFadedRed, 208, 31, 418);
        row("crosshair tab", Place::Crosshair, tab, 7, kFadedRed, 310, 3, 317);
        // The line feed and the clan's "V" complete "^c9": magenta x.
        row("crosshair cut-short code", Place::Crosshair, cutShort, 7, kFadedRed, 312, 1, 312);
        row("crosshair cut-short code completed", Place::Crosshair, cutShort, 7,
            over(kMagenta, 0.8f, kBackground), 316, 1, 316);
        row("crosshair icon", Place::Crosshair, icon, 7, kFadedRed, 307, 2, 324);
        row("crosshair byte 255", Place::Crosshair, byte255, 7, kFadedRed, 309, 3, 319);

        // profont at .18 (unit .72), names only, in a text column from 49,
        // 78 wide: 31 bytes, the code and 29 dots; 29 W of which 13 start
        // in the column.
        row("browser long name", Place::Browser, repeated("^1", 100, u'.'), 8, kTooltipRed, 49, 29,
            105);
        row("browser column", Place::Browser, longName, 8, kTooltipRed, 49, 13, 121);
        row("browser names only", Place::Browser, u"^1A"_s, 8, over(kWhite, 0.8f, kTooltip), 0, 0,
            0);
        row("browser tab", Place::Browser, tab, 8, kTooltipRed, 49, 3, 55);
        row("browser cut-short code", Place::Browser, cutShort, 8, kTooltipRed, 49, 4, 60);
        row("browser icon", Place::Browser, icon, 8, kTooltipRed, 49, 2, 66);
        row("browser byte 255", Place::Browser, byte255, 8, kTooltipRed, 49, 3, 57);

        // Unit .96 from 212 in the box 210 + 190, scrolled by the name's
        // measure (6 a W) less 188 plus the widest advance (6): 40 W show
        // from the 9th, the last four hidden.
        row("name box scrolls by the game's rule", Place::NameBox, repeated("^1", 40, u'W'), 7,
            kNameBoxRed, 210, 28, 399);
        row("name box long name", Place::NameBox, longName, 7, kNameBoxRed, 210, 28, 396);
        // The baseline 2 + 7 below the box's top: the glyphs' last row.
        row("name box baseline", Place::NameBox, u"^1A"_s, 11, kNameBoxRed, 212, 1, 212);
        row("name box tab", Place::NameBox, tab, 7, kNameBoxRed, 212, 3, 219);
        row("name box cut-short code", Place::NameBox, cutShort, 7, kNameBoxRed, 212, 4, 226);
        row("name box icon", Place::NameBox, icon, 7, kNameBoxRed, 212, 2, 229);
        // The player's own menu: the name as typed.
        row("name box keeps byte 255", Place::NameBox, byte255, 7, kNameBoxRed, 212, 7, 242);
        row("name box keeps the digits", Place::NameBox, u"12345"_s, 7, kNameBoxOrange, 212, 5,
            232);

        // The in-game menu's box, 334 + 135, text from 336, 133 wide,
        // scrolled by the same rule, filled from the server's copy.
        row("in-game name box short name", Place::InGameNameBox, u"^1A"_s, 7, kNameBoxRed, 336, 1,
            336);
        row("in-game name box baseline", Place::InGameNameBox, u"^1A"_s, 11, kNameBoxRed, 336, 1,
            336);
        row("in-game name box below the baseline", Place::InGameNameBox, u"^1A"_s, 12, kNameBoxRed,
            0, 0, 0);
        // Measured 600, scrolled by 473: the W from -137, 7 apart; those
        // from the 68th show, the 67th's end at the box's edge.
        row("in-game name box long name", Place::InGameNameBox, longName, 7, kNameBoxRed, 334, 20,
            465);
        // A blank measures nothing but moves the pen 1: scrolled by 113.
        row("in-game name box blanks", Place::InGameNameBox,
            u"^1"_s + (QString(10, u'W') + u' ').repeated(4), 7, kNameBoxRed, 334, 20, 464);
        row("in-game name box cut-short code", Place::InGameNameBox, cutShort, 7, kNameBoxRed, 336,
            4, 350);
        row("in-game name box icon", Place::InGameNameBox, icon, 7, kNameBoxRed, 336, 2, 353);
        row("in-game name box percent as dot", Place::InGameNameBox, u"^1A%B"_s, 7, kNameBoxRed,
            336, 3, 342);
        row("in-game name box digits get _", Place::InGameNameBox, u"12345"_s, 7, kNameBoxOrange,
            336, 6, 361);
        row("in-game name box ends at byte 255", Place::InGameNameBox, byte255, 7, kNameBoxRed, 336,
            3, 346);

        // 8 × 16 cells from one cell in, 78 columns, then the next line in
        // the same colour; a tab to the next multiple of 4 columns; codes
        // other than the colour digits hidden; a line feed starts a line, a
        // carriage return goes back to its start.
        row("console long name", Place::Console, longName, 11, kRed, 8, 78, 624);
        row("console wraps", Place::Console, longName, 27, kRed, 8, 22, 176);
        row("console tab", Place::Console, tab, 11, kRed, 8, 2, 40);
        row("console cut-short code", Place::Console, cutShort, 11, kRed, 8, 4, 32);
        row("console icon", Place::Console, icon, 11, kRed, 16, 1, 16);
        row("console line feed", Place::Console, u"^1A\nB"_s, 27, kRed, 8, 1, 8);
        row("console carriage return", Place::Console, u"^1AB\rC"_s, 11, kRed, 8, 2, 16);
    }

    void placesDrawByTheirRules() {
        QFETCH(int, placeNumber);
        QFETCH(QString, name);
        QFETCH(int, y);
        QFETCH(QRgb, colour);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, last);
        compareEdges(draw(Place(placeNumber), name), y, colour, first, count, last);
    }

    // With the shipped fonts' line heights (12 units tall at the
    // crosshair's scale, 18 at the frag notice's), the frag notice's second
    // line falls below its box and two of the crosshair's fit. Here A moves
    // 8 units and M, as tall as the tallest glyph, 25.
    void linesFitTheBoxWithTheGamesMetrics_data() {
        QTest::addColumn<int>("placeNumber");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("y");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("last");
        const auto row = [](const char* title, Place place, const QString& name, int y, QRgb colour,
                            int first, int count, int last) {
            QTest::newRow(title) << int(place) << name << y << colour << first << count << last;
        };
        // Baseline 101: "You fragged" alone, centred without its blank
        // (51 units, 36 wide, from 303); the name's line, at 123.5, is not
        // drawn, though its M would reach into the box.
        const QString wide = repeated("^1", 30, u'M');
        row("frag notice first line", Place::FragNotice, wide, 20, kChatYellow, 303, 10, 340);
        row("frag notice no second line", Place::FragNotice, wide, 30, kRed, 0, 0, 0);
        // The victim's notice: "You were fragged by" alone (59 wide, from
        // 291.5), and the spectator's "following" (27 wide, from 307.5):
        // their second lines, at 123.5 and 167.75, are below their boxes.
        row("fragged by first line", Place::FraggedBy, wide, 20, kChatYellow, 292, 16, 355);
        row("fragged by no second line", Place::FraggedBy, wide, 30, kRed, 0, 0, 0);
        const QString wider = repeated("^1", 40, u'M');
        row("following first line", Place::Following, wider, 20, kFollowingYellow, 308, 9, 340);
        row("following no second line", Place::Following, wider, 40, kRed, 0, 0, 0);
        // Baselines 274 and 289; the third, 304, is below the box (298).
        // 60 A: 31 on the first line, 218 wide, from 206.5, cut at the box's
        // edges; 29 on the second, 204 wide, from 213.5.
        const QString sixty = repeated("^1", 60, u'A');
        row("crosshair first line", Place::Crosshair, sixty, 12, kFadedRed, 207, 27, 415);
        row("crosshair second line", Place::Crosshair, sixty, 27, kFadedRed, 214, 26, 414);
        row("crosshair no clan", Place::Crosshair, sixty, 39, kFadedRed, 0, 0, 0);
        // Twenty M to a part: a name of 123 M takes seven history lines, and
        // the last four show: the fourth part at the top, the seventh
        // (three M and ": gg") at the bottom.
        const QString parts = repeated("^1", 200, u'M');
        row("chat's top line is the fourth part", Place::Chat, parts, 13, kRed, 10, 20, 485);
        row("chat's bottom line is the last part", Place::Chat, parts, 58, kRed, 10, 3, 60);
    }

    void linesFitTheBoxWithTheGamesMetrics() {
        QFETCH(int, placeNumber);
        QFETCH(QString, name);
        QFETCH(int, y);
        QFETCH(QRgb, colour);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, last);
        const auto place = Place(placeNumber);
        compareEdges(renderPlaces(name, std::span(&place, 1), 1, *m_gameMetrics), y, colour, first,
                     count, last);
    }

    void chatGlyphsAtTheirPlacesAndAdvances() {
        // "^0AB^0^0: gg" from x = 10 at unit 1: A 3 wide moving 4, B 5 moving 6.
        const QImage image = draw(Place::Chat, u"AB"_s);
        QCOMPARE(image.size(), QSize(640, placeHeight(Place::Chat)));
        // The baseline is 4 + the tallest glyph's 8 (not the ascent of 9);
        // a glyph's top is its height above the baseline (7) and one pixel
        // more up.
        QCOMPARE(leftEdges(image, 8, kChatYellow).mid(0, 3), (QList<int>{10, 14, 20}));
        QCOMPARE(runLength(image, 10, 8), 3);
        QCOMPARE(runLength(image, 14, 8), 5);
        QCOMPARE(image.pixel(11, 4), kChatYellow);
        QCOMPARE(image.pixel(11, 3), kBackground);
        QCOMPARE(image.pixel(11, 11), kChatYellow);
        QCOMPARE(image.pixel(11, 12), kShadow);
        // The shadow: one pixel right and down, in black.
        QCOMPARE(image.pixel(13, 12), kShadow);
        QCOMPARE(image.pixel(13, 8), kShadow);
        QCOMPARE(image.pixel(9, 8), kBackground);
    }

    // Each glyph's shadow is drawn just before the glyph, so a glyph's
    // shadow darkens the glyph before it where they overlap.
    void shadowsAreDrawnGlyphByGlyph() {
        BlockFont overlapping;
        overlapping.gap = -6;
        overlapping.defaultWidth = 1; // the line's other glyphs go left, out of the way
        overlapping.widths = {{'A', 8}, {'B', 2}};
        const auto fonts = install(u"overlapping"_s, fontFiles(overlapping));
        QVERIFY(fonts && !fonts->isStandIn());
        const Place chat = Place::Chat;
        // A (8 wide) from 10 moves the pen 2; B (2 wide) from 12, its shadow
        // from 13 to 14, over A.
        const QImage image = renderPlaces(u"^1A^2B"_s, std::span(&chat, 1), 1, *fonts);
        QCOMPARE(image.pixel(11, 8), kRed);
        QCOMPARE(image.pixel(13, 8), 0xff00ff00);
        QCOMPARE(image.pixel(14, 8), kShadow);
        QCOMPARE(image.pixel(15, 8), kRed);
    }

    void twiceTheCanvas() {
        const QImage image = draw(Place::Chat, u"AB"_s, 2);
        QCOMPARE(image.size(), QSize(1280, 2 * placeHeight(Place::Chat)));
        QCOMPARE(leftEdges(image, 16, kChatYellow).mid(0, 2), (QList<int>{20, 28}));
        QCOMPARE(runLength(image, 20, 16), 6);
        QCOMPARE(image.pixel(21, 8), kChatYellow);
        QCOMPARE(image.pixel(21, 7), kBackground);
    }

    void colourCodes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QRgb>>("colours"); // of the first glyphs
        QTest::newRow("digits") << u"^1A^2B"_s << QList<QRgb>{0xffff0000, 0xff00ff00};
        QTest::newRow("zero is the place's") << u"^1A^0B"_s << QList<QRgb>{0xffff0000, kChatYellow};
        QTest::newRow("custom") << u"^c909A"_s << QList<QRgb>{0xffff00ff};
        QTest::newRow("brighter") << u"^8^+A"_s << QList<QRgb>{qRgb(153, 153, 153)};
        QTest::newRow("repeated") << u"^n3^+^8A"_s << QList<QRgb>{qRgb(128, 128, 128)};
        // A cut-short code at the end takes the bytes of the chat line after
        // the name: "^c" + "^0^" is a colour whose bytes are ^, 0 and ^,
        // magenta, and "0: gg" shows in it.
        QTest::newRow("completed by the chat line")
            << u"A^c"_s << QList<QRgb>{kChatYellow, kMagenta};
    }

    void colourCodes() {
        QFETCH(QString, name);
        QFETCH(QList<QRgb>, colours);
        const QImage image = draw(Place::Chat, name);
        int x = 10;
        for (const QRgb colour : colours) {
            QCOMPARE(image.pixel(x + 1, 8), colour);
            x += runLength(image, x, 8) + 1;
        }
    }

    void cutShortCodeIsTextOnItsOwn() {
        // In the name box nothing follows the name: "^c9" stays three glyphs.
        const QImage box = draw(Place::NameBox, u"A^c9"_s);
        const QRgb orange = box.pixel(228, 7);
        QCOMPARE(leftEdges(box, 7, orange).size(), 4);
    }

    void chatShowsAtMost127Bytes() {
        // "^0" and 125 bytes of the name, then "^0: gg" with no "^0" before
        // it; a dot is 1 wide and moves 2.
        const QImage image = draw(Place::Chat, QString(200, u'.'));
        const QList<int> edges = leftEdges(image, 8, kChatYellow);
        QCOMPARE(edges.size(), 125 + 3);
        QCOMPARE(edges.at(125), 10 + 125 * 2);
    }

    void scoreboardTabStartsTheNextColumn() {
        // Unit .88: A is 2.64 wide, from the name column at 149 and then
        // from the clan column at 338.
        const QImage image = draw(Place::Scoreboard, u"A\tB"_s);
        const QList<int> edges = leftEdges(image, 8, 0xffffffff);
        QVERIFY2(edges.size() >= 3, qPrintable(QString::number(edges.size())));
        QCOMPARE(edges.at(0), 149);
        QCOMPARE(edges.at(1), 338);
        QCOMPARE(runLength(image, 149, 8), 3);
        QCOMPARE(runLength(image, 338, 8), 4);
    }

    void killFeedRightAlignedAndTeamWithoutCodes() {
        const QImage image = draw(Place::KillFeed, u"^1A^2B"_s);
        // Line 1 "^1A^2B ^r^iw06 Grunt", line 3 "^c683AB ^r^iw06 ^c950Grunt":
        // each 53 pixels wide by the width rule, from 580 to 633, where the t
        // of Grunt (4 wide) ends at 631 and its shadow at 632.
        const int line1 = 8;
        const int line3 = 38;
        QCOMPARE(image.pixel(631, line1), kChatYellow);
        QCOMPARE(image.pixel(628, line1), kChatYellow);
        QCOMPARE(image.pixel(632, line1), kShadow);
        QCOMPARE(image.pixel(631, line3), qRgb(255, 142, 0)); // ^c950
        // The killer's colours on line 1, and the team's on line 3.
        QCOMPARE(leftEdges(image, line1, 0xffff0000), QList<int>{580});
        QCOMPARE(image.pixel(584, line1), 0xff00ff00);
        QCOMPARE(leftEdges(image, line3, kMarine), (QList<int>{580, 584}));
        QCOMPARE(runLength(image, 580, line3), 3);
        QCOMPARE(runLength(image, 584, line3), 5);
    }

    void fragNoticeCentred() {
        // 24-point font at .36, a unit of .72: the ten letters of "You
        // fragged" move 5 × .72 rounded up, 4; the spaces 1; A 3 and B 5.
        // It is centred by its width rule: the advances, 62 units, times
        // .72, rounded down: 44, though its pen moves 50.
        const QImage image = draw(Place::FragNotice, u"AB"_s);
        const QList<int> edges = leftEdges(image, 6, kChatYellow);
        const int left = 102 + (438 - 44) / 2;
        QCOMPARE(edges.size(), 12);
        QCOMPARE(edges.front(), left);
        QCOMPARE(edges.back(), left + 10 * 4 + 2 * 1 + 3);
    }

    void areaIsWhereThePlaceDrawsItsText_data() {
        QTest::addColumn<int>("placeNumber");
        QTest::addColumn<int>("scale");
        for (const Place place : kAllPlaces) {
            for (const int scale : {1, 2})
                QTest::addRow("%s %d", qPrintable(placeKey(place)), scale) << int(place) << scale;
        }
    }

    void areaIsWhereThePlaceDrawsItsText() {
        QFETCH(int, placeNumber);
        QFETCH(int, scale);
        const auto place = Place(placeNumber);
        const QString name = u"^1A^2B"_s;
        const QImage strip = draw(place, name, scale);
        const PlaceArea area = renderPlaceArea(name, place, scale, *m_fonts);
        QVERIFY(area.left >= 0 && area.right <= kCanvasWidth);
        QVERIFY(area.right - area.left >= kNarrowestArea);
        QCOMPARE(area.image.size(),
                 QSize((area.right - area.left) * scale, placeHeight(place) * scale));
        // The strip's own pixels, and nothing of the name outside them: the
        // strip outside the area is as the same place draws it for no name.
        QCOMPARE(area.image, strip.copy(area.left * scale, 0, area.image.width(), strip.height()));
        const QImage empty = draw(place, QString(), scale);
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                if (x >= area.left * scale && x < area.right * scale)
                    continue;
                if (strip.pixel(x, y) != empty.pixel(x, y))
                    QFAIL(
                        qPrintable(u"the name drawn at %1, %2, outside the area"_s.arg(x).arg(y)));
            }
        }
    }

    void killFeedAreaIsAtTheRightEdge() {
        // "^1A^2B ^r^iw06 Grunt" ends at 633; the shadow and the margin reach
        // the canvas's edge.
        const PlaceArea area = renderPlaceArea(u"^1A^2B"_s, Place::KillFeed, 1, *m_fonts);
        QCOMPARE(area.right, kCanvasWidth);
        QVERIFY2(area.left > kCanvasWidth / 2, qPrintable(QString::number(area.left)));
        QCOMPARE(area.image.pixel(630 - area.left, 6), kChatYellow);
        // Centred: the frag notice's area is about the middle of its box
        // (102 to 540), around the text from 299 to 349.
        const PlaceArea frag = renderPlaceArea(u"AB"_s, Place::FragNotice, 2, *m_fonts);
        QVERIFY(frag.left > 102 && frag.left < 299 && frag.right > 349 && frag.right < 540);
        // A name as wide as the canvas: the feed keeps 47 B of its line, the
        // last passing 280, from 351, where the frame clips it.
        const PlaceArea wide = renderPlaceArea(QString(200, u'B'), Place::KillFeed, 1, *m_fonts);
        QCOMPARE(wide.left, 351 - kAreaMargin);
        QCOMPARE(wide.right, kCanvasWidth);
    }

    void everyRowShowsTheNameWithoutScrolling() {
        hueloom::game_text::NameModel name;
        name.setName(u"^1A^2B"_s);
        PlaceRows rows(name, m_temporary.filePath(u"game"_s));
        QSignalSpy arrived(&rows, &PlaceRows::fontsChanged);
        rows.resize(480, 700);
        rows.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rows));
        QTRY_VERIFY_WITH_TIMEOUT(!arrived.isEmpty(), 10'000);
        auto* scroll = rows.findChild<QScrollArea*>(u"placeScroll"_s);
        auto* scale = rows.findChild<QComboBox*>(u"placeScale"_s);
        QVERIFY(scroll && scale);
        for (const int index : {0, 1}) {
            scale->setCurrentIndex(index);
            QTRY_VERIFY(scroll->widget()->width() > 0);
            QCoreApplication::processEvents();
            for (const Place place : kAllPlaces) {
                const auto* row = rows.findChild<QLabel*>(u"place_"_s + placeKey(place));
                QVERIFY(row);
                // The row's first text (the shadow's black) in view, at the
                // scroll bar's start.
                const QImage image = row->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
                int firstInk = -1;
                for (int x = 0; x < image.width() && firstInk < 0; ++x) {
                    for (int y = 0; y < image.height(); ++y) {
                        if (image.pixel(x, y) == kShadow || qRed(image.pixel(x, y)) > 200) {
                            firstInk = x;
                            break;
                        }
                    }
                }
                QVERIFY2(firstInk >= 0, qPrintable(placeKey(place)));
                const QPoint at = row->mapTo(scroll->viewport(), QPoint(firstInk, 0));
                QVERIFY2(at.x() >= 0 && at.x() + 8 < scroll->viewport()->width(),
                         qPrintable(u"%1 at %2× starts at %3 of %4"_s.arg(placeKey(place))
                                        .arg(index + 1)
                                        .arg(at.x())
                                        .arg(scroll->viewport()->width())));
            }
        }
        const auto* killFeed = rows.findChild<QLabel*>(u"place_killfeed"_s);
        QVERIFY(killFeed->toolTip().contains(u"to 640"_s));
    }

    void browserAndNameBoxColours() {
        const QImage browser = draw(Place::Browser, u"A"_s);
        // White at alpha .8 over the tooltip.
        QCOMPARE(browser.pixel(49, 8), over(kWhite, 0.8f, kTooltip));
        // A name longer than the box takes (23) shows whole while it fits,
        // each A moving 4 (4 × .96 rounded up).
        const QImage box = draw(Place::NameBox, QString(30, u'A'));
        const QList<int> edges = leftEdges(box, 7, box.pixel(213, 7));
        QCOMPARE(edges.size(), 30);
        QCOMPARE(edges.front(), 212);
        QCOMPARE(edges.back(), 212 + 29 * 4);
    }

    void icons() {
        QImage red(8, 4, QImage::Format_ARGB32);
        red.fill(0xffff0000);
        Entries entries = fonts();
        entries.append({u"def/player.def"_s, "\"icon w06\" \"gfx/rl\"\n\"icon w11\" \"gfx/rl\"\n"});
        entries.append({u"gfx/rl.tga"_s, writeTga(red)});
        const auto withIcons = install(u"icons"_s, entries);
        QVERIFY(withIcons && !withIcons->isStandIn());
        const Place chat = Place::Chat;
        // As tall as W (8), twice as wide, its top level with W's, in the
        // text's colour times its own (yellow times red), with no shadow;
        // then the pen moves on by its width.
        const QImage image = renderPlaces(u"^iw06A"_s, std::span(&chat, 1), 1, *withIcons);
        QCOMPARE(leftEdges(image, 8, 0xffff0000), QList<int>{10});
        QCOMPARE(runLength(image, 10, 8), 16);
        QCOMPARE(image.pixel(12, 4), 0xffff0000);
        QCOMPARE(image.pixel(12, 3), kBackground);
        QCOMPARE(image.pixel(15, 12), kBackground);
        QCOMPARE(image.pixel(27, 8), kChatYellow);
        // w11 is defined here; without the definition it draws nothing.
        const QImage defined = renderPlaces(u"^iw11A"_s, std::span(&chat, 1), 1, *withIcons);
        QCOMPARE(defined.pixel(27, 8), kChatYellow);
        const QImage undefined = draw(Place::Chat, u"^iw11A"_s);
        QCOMPARE(undefined.pixel(11, 8), kChatYellow);
        // w10 and qad are the game's own, but not this installation's: they
        // draw nothing and take no room.
        for (const QString& code : {u"w10"_s, u"qad"_s}) {
            const QImage shipped =
                renderPlaces(u"^i"_s + code + u'A', std::span(&chat, 1), 1, *withIcons);
            QCOMPARE(shipped.pixel(11, 8), kChatYellow);
        }
    }

    void standInWithTheReason() {
        const auto broken =
            install(u"broken"_s, {{u"fonts/english/lowpixel_12.fontdat"_s, QByteArray(100, 'x')}});
        QVERIFY(broken->isStandIn());
        QVERIFY2(broken->statusLine().contains(u"broken/q4base: font lowpixel: "
                                               "fonts/english/lowpixel_12.fontdat (pak001.pk4): "
                                               "100 bytes"_s),
                 qPrintable(broken->statusLine()));
        QVERIFY(broken->statusLine().startsWith(u"Drawn with a stand-in font: "_s));
        const QImage image = renderPlaces(u"^1Vex"_s, kAllPlaces, 2, *broken);
        QCOMPARE(image.size(), placesSize(kAllPlaces, 2));
        // Something red is drawn in the chat strip.
        bool red = false;
        const int top = 2 * placeHeight(Place::Scoreboard);
        for (int y = top; y < top + 2 * placeHeight(Place::Chat) && !red; ++y) {
            for (int x = 0; x < 200 && !red; ++x)
                red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60;
        }
        QVERIFY(red);
    }

    // Without profont, the places in lowpixel are still the game's; only the
    // server browser's tooltip stands in, and the status line says so.
    void fontsStandInOneAtATime() {
        const auto fonts = install(u"noprofont"_s, fontFiles(blocks(12)) + fontFiles(blocks(24)));
        QVERIFY(fonts && !fonts->isStandIn());
        QVERIFY2(fonts->statusLine().contains(
                     u"profont with a stand-in: fonts/english/profont_12.fontdat: in no archive"_s),
                 qPrintable(fonts->statusLine()));
        const Place chat = Place::Chat;
        const QImage image = renderPlaces(u"AB"_s, std::span(&chat, 1), 1, *fonts);
        QCOMPARE(leftEdges(image, 8, kChatYellow).mid(0, 2), (QList<int>{10, 14}));
        QCOMPARE(fonts->face(u"profont"_s, 0.18f).origin, u"the stand-in font"_s);
    }

    void rowsUpdateWhenTheFontsArrive() {
        hueloom::game_text::NameModel name;
        name.setName(u"AB"_s);
        PlaceRows rows(name, m_temporary.filePath(u"game"_s));
        QSignalSpy arrived(&rows, &PlaceRows::fontsChanged);
        rows.show();
        QTRY_VERIFY_WITH_TIMEOUT(!arrived.isEmpty(), 10'000);
        QVERIFY2(rows.status().startsWith(u"Drawn in the game's own fonts from "_s),
                 qPrintable(rows.status()));
        const auto* chat = rows.findChild<QLabel*>(u"place_chat"_s);
        QVERIFY(chat);
        const QImage image = chat->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.pixel(11, 8), kChatYellow);

        PlaceRows missing(name, m_temporary.filePath(u"nowhere"_s));
        QSignalSpy failed(&missing, &PlaceRows::fontsChanged);
        missing.show();
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 10'000);
        QVERIFY(missing.status().contains(u"nowhere is not a folder"_s));
    }
};

QTEST_MAIN(TestPlacePicture)
#include "tst_place_picture.moc"
