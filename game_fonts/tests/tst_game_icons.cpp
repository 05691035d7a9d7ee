// The icons an installation defines, as the game draws them: which keys
// exist, the picture each draws and how it is coloured, from materials
// written as blocks or as guide lines whose templates live in guides/; and
// an installation shaped like the game's that holds every kind.

#include "../installation_p.h"
#include "game_fonts/game_icons.h"
#include "game_fonts/installation.h"
#include "game_fonts/tga.h"
#include "game_text/icons.h"
#include "synthetic_game_p.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace hueloom::game_fonts;
using namespace hueloom::game_fonts::synthetic;
using namespace Qt::StringLiterals;

namespace {

// Two text colours an icon is drawn in: the name box's, and another whose
// channels all differ.
constexpr Rgba kTextA{1, 0.745f, 0.137f, 0.8f};
constexpr Rgba kTextB{0.2f, 0.4f, 0.6f, 0.5f};

QList<float> listed(const Rgba& colour) {
    return {colour[0], colour[1], colour[2], colour[3]};
}

bool near(const QList<float>& got, const QList<float>& expected) {
    if (got.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (std::abs(got[i] - expected[i]) > 1e-4f)
            return false;
    }
    return true;
}

QByteArray described(const QList<float>& colour) {
    QByteArray text;
    for (const float channel : colour)
        text += QByteArray::number(channel) + ' ';
    return text;
}

#define COMPARE_COLOUR(got, expected)                                                              \
    QVERIFY2(near(got, expected), described(got) + "!= " + described(expected))

} // namespace

class TestGameIcons : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_temporary;
    int m_count = 0;
    std::shared_ptr<const Installation> m_shaped;

    QString newGame() { return m_temporary.filePath(u"game%1"_s.arg(++m_count)); }
    std::shared_ptr<const Installation> load(const GameShape& shape) {
        const QString game = newGame();
        if (!writeGame(game, shape))
            return {};
        return loadInstallation(game, placeFontNeeds());
    }

private slots:
    void initTestCase() {
        m_shaped = load(shapedGame());
        QVERIFY(m_shaped);
    }

    // The fixture reads as the game's folder does: every archive, directory
    // entries and all, without a problem; the player's configs; the fonts'
    // line heights where the game's places draw them.
    void shapedInstallationReadsWhole() {
        QVERIFY2(m_shaped->usable(), qPrintable(m_shaped->failure));
        QVERIFY2(m_shaped->problems.isEmpty(), qPrintable(m_shaped->problems.join(u'\n')));
        QCOMPARE(m_shaped->language, u"english"_s);
        QCOMPARE(m_shaped->limits.small, 0.3f);
        QCOMPARE(m_shaped->limits.medium, 0.6f);
        QCOMPARE(m_shaped->consoleCharacters.size(), QSize(256, 256));
        const auto lineHeight = [&](const QString& font, float scale) {
            const FontFace* face = m_shaped->face(font, scale);
            float tallest = 0;
            for (const Glyph& glyph : face->metrics.glyphs)
                tallest = std::max(tallest, glyph.height);
            return int(std::floor(face->unit(scale) * tallest));
        };
        QCOMPARE(lineHeight(u"lowpixel"_s, 0.22f), 12);
        QCOMPARE(lineHeight(u"lowpixel"_s, 0.24f), 13);
        QCOMPARE(lineHeight(u"lowpixel"_s, 0.25f), 14);
        QCOMPARE(lineHeight(u"lowpixel"_s, 0.36f), 18);
        QCOMPARE(lineHeight(u"profont"_s, 0.18f), 11);
        QCOMPARE(m_shaped->face(u"lowpixel"_s, 0.25f)->metrics.glyphs['W'].height, 11.0f);
        // The 48-point files too, for a scale above the medium limit.
        const std::vector<FontNeed> large{{u"lowpixel"_s, {0.7f}}, {u"profont"_s, {0.7f}}};
        const auto big = loadInstallation(m_shaped->folder, large, false);
        QCOMPARE(big->face(u"lowpixel"_s, 0.7f)->pointSize, 48);
        QCOMPARE(big->face(u"profont"_s, 0.7f)->pointSize, 48);
    }

    // Each kind of icon: its picture, and its colour in two text colours.
    void iconsOfEachKind_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRgb>("middle"); // the picture's centre pixel
        QTest::addColumn<QList<float>>("inA");
        QTest::addColumn<QList<float>>("inB");
        const QRgb white = qRgba(255, 255, 255, 255);
        const auto fixed = [](float r, float g, float b, const Rgba& text) {
            return QList<float>{r, g, b, text[3]};
        };
        QTest::newRow("guide, fixed: w06")
            << u"w06"_s << QSize(32, 32) << white << fixed(1, 0.2f, 0, kTextA)
            << fixed(1, 0.2f, 0, kTextB);
        QTest::newRow("guide, fixed: w07") << u"w07"_s << QSize(32, 32) << white
                                           << fixed(0, 1, 0, kTextA) << fixed(0, 1, 0, kTextB);
        QTest::newRow("guide in a later archive's file: w10")
            << u"w10"_s << QSize(32, 32) << white << fixed(1, 0.75f, 0.25f, kTextA)
            << fixed(1, 0.75f, 0.25f, kTextB);
        QTest::newRow("guide named with .tga: dm0")
            << u"dm0"_s << QSize(32, 32) << white << fixed(1, 1, 1, kTextA)
            << fixed(1, 1, 1, kTextB);
        QTest::newRow("guide named with .tga: dm1")
            << u"dm1"_s << QSize(32, 32) << white << fixed(0, 1, 0.65f, kTextA)
            << fixed(0, 1, 0.65f, kTextB);
        QTest::newRow("guide, a cyan picture: qad")
            << u"qad"_s << QSize(64, 64) << qRgba(0, 255, 255, 255) << fixed(1, 1, 1, kTextA)
            << fixed(1, 1, 1, kTextB);
        QTest::newRow("block, fixed with alpha: mfx")
            << u"mfx"_s << QSize(16, 8) << white << QList<float>{0.5f, 0.25f, 1, 0.75f}
            << QList<float>{0.5f, 0.25f, 1, 0.75f};
        QTest::newRow("block, parm: mpr")
            << u"mpr"_s << QSize(16, 8) << white
            << QList<float>{kTextA[2], kTextA[1] * 0.5f, kTextA[0], kTextA[3]}
            << QList<float>{kTextB[2], kTextB[1] * 0.5f, kTextB[0], kTextB[3]};
        QTest::newRow("block, colored: mcl")
            << u"mcl"_s << QSize(16, 8) << white << listed(kTextA) << listed(kTextB);
        QTest::newRow("bare picture: fde")
            << u"fde"_s << QSize(16, 16) << white << listed(kTextA) << listed(kTextB);
        QTest::newRow("main menu: fve")
            << u"fve"_s << QSize(24, 12) << white << listed(kTextA) << listed(kTextB);
        QTest::newRow("main menu: arr")
            << u"arr"_s << QSize(8, 16) << white << listed(kTextA) << listed(kTextB);
        QTest::newRow("scoreboard menu: rgn")
            << u"rgn"_s << QSize(20, 20) << white << listed(kTextA) << listed(kTextB);
        QTest::newRow("HUD menu, guide: teh") << u"teh"_s << QSize(32, 32) << white
                                              << fixed(1, 1, 0, kTextA) << fixed(1, 1, 0, kTextB);
        QTest::newRow("HUD menu, guide: tea") << u"tea"_s << QSize(32, 32) << white
                                              << fixed(1, 0, 0, kTextA) << fixed(1, 0, 0, kTextB);
    }

    void iconsOfEachKind() {
        QFETCH(QString, key);
        QFETCH(QSize, size);
        QFETCH(QRgb, middle);
        QFETCH(QList<float>, inA);
        QFETCH(QList<float>, inB);
        QVERIFY(m_shaped->definesIcon(key));
        const QImage picture = m_shaped->icons.value(key);
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.pixel(size.width() / 2, size.height() / 2), middle);
        QCOMPARE(picture.pixel(0, 0), qRgba(0, 0, 0, 0));
        COMPARE_COLOUR(listed(m_shaped->iconColour(key).forText(kTextA)), inA);
        COMPARE_COLOUR(listed(m_shaped->iconColour(key).forText(kTextB)), inB);
    }

    // Keys the game's code writes that no file defines, and keys no one
    // writes, are not icons of the installation.
    void undefinedKeysAreNoIcons() {
        for (const QString& key :
             {u"ds0"_s, u"dsp"_s, u"sf0"_s, u"sl0"_s, u"xxx"_s, u"w11"_s, u"W06"_s, u"ids"_s})
            QVERIFY2(!m_shaped->definesIcon(key), qPrintable(key));
    }

    // A guide line whose template cannot be had: the icon is still defined,
    // its picture looked for by the material's name; the reason is told.
    void guideWithoutItsTemplate_data() {
        QTest::addColumn<QString>("guide"); // guides/material.guide, or none
        QTest::addColumn<QString>("problem");
        QTest::newRow("no template file")
            << QString()
            << u"material gfx/guis/hud/icons/weapon_rockets_tinted: its template "
               "icon_shader_colored is in no guides/*.guide file"_s;
        QTest::newRow("a template of three parameters")
            << u"guide icon_shader_colored( a, b, c ) { { map a } }"_s
            << u"template icon_shader_colored: 4 arguments for its 3 parameters"_s;
        QTest::newRow("a body never closed")
            << u"guide icon_shader_colored( a, b, c, d ) { { map a }"_s
            << u"template icon_shader_colored: its body is never closed"_s;
    }

    void guideWithoutItsTemplate() {
        QFETCH(QString, guide);
        QFETCH(QString, problem);
        GameShape shape = shapedGame();
        ArchiveEntries& data = shape.archives[u"pak002.pk4"_s];
        data.removeIf(
            [](const ArchiveEntry& entry) { return entry.name.startsWith(u"guides/"_s); });
        if (!guide.isEmpty())
            data.append({u"guides/material.guide"_s, guide.toLatin1()});
        const auto installation = load(shape);
        QVERIFY(installation->definesIcon(u"w06"_s));
        QVERIFY(installation->icons.value(u"w06"_s).isNull());
        QVERIFY2(installation->problems.join(u'\n').contains(problem),
                 qPrintable(installation->problems.join(u'\n')));
        // The blocks' materials are read as before.
        QCOMPARE(installation->icons.value(u"mfx"_s).size(), QSize(16, 8));
    }

    // What a material's body draws, read in one pass.
    void materialBodies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QList<float>>("inA");
        const QList<float> asItIs{1, 1, 1, 1};
        QTest::newRow("no colour: the picture as it is")
            << QByteArray("{ { blend blend map gfx/a } }") << u"gfx/a"_s << asItIs;
        QTest::newRow("color, four numbers") << QByteArray("{ { map gfx/a color 0.5, .25, 1, 0 } }")
                                             << u"gfx/a"_s << QList<float>{0.5f, 0.25f, 1, 0};
        QTest::newRow("color without blanks, any case")
            << QByteArray("{ { MAP gfx/a COLOR 0,1,parm3,parm0 } }") << u"gfx/a"_s
            << QList<float>{0, 1, kTextA[3], kTextA[0]};
        QTest::newRow("channels one by one")
            << QByteArray("{ { red parm1 green 0.5 * parm2 blue (parm0) alpha 0.5 map gfx/a } }")
            << u"gfx/a"_s << QList<float>{kTextA[1], 0.5f * kTextA[2], kTextA[0], 0.5f};
        QTest::newRow("rgb and rgba")
            << QByteArray("{ { map gfx/a rgba 0.25 rgb parm3 } }") << u"gfx/a"_s
            << QList<float>{kTextA[3], kTextA[3], kTextA[3], 0.25f};
        QTest::newRow("colored") << QByteArray("{ { colored map \"gfx/a\" } }") << u"gfx/a"_s
                                 << listed(kTextA);
        QTest::newRow("clamped") << QByteArray("{ { map gfx/a color -1, 2, 2 * parm0, 1 } }")
                                 << u"gfx/a"_s << QList<float>{0, 1, 1, 1};
        QTest::newRow("what is not followed stays as it is")
            << QByteArray("{ { map gfx/a red time green parm0 * parm1 blue parm2 + 1 "
                          "alpha sinTable[ time ] } }")
            << u"gfx/a"_s << asItIs;
        QTest::newRow("the stage that maps the picture gives the colour")
            << QByteArray("{ { blend add color 1, 0, 0, 1 } { map gfx/b blue 0 } "
                          "{ map gfx/c colored } }")
            << u"gfx/b"_s << QList<float>{1, 1, 0, 1};
        QTest::newRow("a function of a picture is none")
            << QByteArray("{ { map makeIntensity( gfx/d ) } { map gfx/e colored } }") << u"gfx/e"_s
            << listed(kTextA);
        QTest::newRow("a comment in the way")
            << QByteArray("{ { map /* gfx/f */ gfx/g // colored\n } }") << u"gfx/g"_s << asItIs;
        QTest::newRow("a megabyte of stages without a picture")
            << QByteArray("{") + QByteArray("{ blend add }").repeated(80'000) + "}" << QString()
            << asItIs;
    }

    void materialBodies() {
        QFETCH(QByteArray, body);
        QFETCH(QString, picture);
        QFETCH(QList<float>, inA);
        const detail::MaterialLook look = detail::readMaterialBody(body);
        QCOMPARE(look.picture, picture);
        COMPARE_COLOUR(listed(look.colour.forText(kTextA)), inA);
    }

    // guide lines among a .mtr file's blocks.
    void guideLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("guide"); // of gfx/a, empty for none
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QString>("picture"); // of gfx/b's block
        using Arguments = QList<QByteArray>;
        const QByteArray block = "\ngfx/b { { map gfx/p } }\n";
        QTest::newRow("with blanks") << "guide gfx/a tpl( x, 1, .2 )" + block << u"tpl"_s
                                     << Arguments{"x", "1", ".2"} << u"gfx/p"_s;
        QTest::newRow("without, any case") << "GUIDE GFX/A Tpl(x,1,.2)" + block << u"tpl"_s
                                           << Arguments{"x", "1", ".2"} << u"gfx/p"_s;
        QTest::newRow("quoted arguments and one of words")
            << "guide \"gfx/a\" tpl( \"a b\", parm0 * 2, )" + block << u"tpl"_s
            << Arguments{"a b", "parm0 * 2", ""} << u"gfx/p"_s;
        QTest::newRow("no arguments")
            << "guide gfx/a tpl()" + block << u"tpl"_s << Arguments{} << u"gfx/p"_s;
        QTest::newRow("named with an extension")
            << "guide gfx/a.tga tpl( x )" + block << u"tpl"_s << Arguments{"x"} << u"gfx/p"_s;
        QTest::newRow("never closed: the block after still read")
            << "guide gfx/a tpl( x, 1" + block << QString() << Arguments{} << u"gfx/p"_s;
        QTest::newRow("no parentheses")
            << "guide gfx/a tpl" + block << QString() << Arguments{} << u"gfx/p"_s;
        QTest::newRow("inside a block it is no guide line")
            << "gfx/c { guide gfx/a tpl( x ) }" + block << QString() << Arguments{} << u"gfx/p"_s;
        QTest::newRow("a block first wins")
            << "gfx/a { { map gfx/q } }\nguide gfx/a tpl( x )" + block << QString() << Arguments{}
            << u"gfx/p"_s;
        QTest::newRow("the first guide line wins")
            << "guide gfx/a tpl( x )\nguide gfx/a other( y )" + block << u"tpl"_s << Arguments{"x"}
            << u"gfx/p"_s;
        QTest::newRow("more than 16 arguments")
            << "guide gfx/a tpl( " + QByteArray("x, ").repeated(16) + "x )" + block << QString()
            << Arguments{} << u"gfx/p"_s;
        QTest::newRow("an argument of more than a kilobyte")
            << "guide gfx/a tpl( " + QByteArray(1025, 'x') + " )" + block << QString()
            << Arguments{} << u"gfx/p"_s;
        QTest::newRow("a megabyte of open calls")
            << QByteArray("guide gfx/a tpl( (").repeated(60'000) + block << QString() << Arguments{}
            << u"gfx/p"_s;
    }

    void guideLines() {
        QFETCH(QByteArray, text);
        QFETCH(QString, guide);
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QString, picture);
        detail::MaterialDefs found;
        detail::readMaterials(text, {u"gfx/a"_s, u"gfx/b"_s}, found);
        QCOMPARE(found.guided.value(u"gfx/a"_s).guide, guide);
        QCOMPARE(found.guided.value(u"gfx/a"_s).arguments, arguments);
        QCOMPARE(found.looks.value(u"gfx/b"_s).picture, picture);
    }

    // The templates of a .guide file: only the ones named are kept, each
    // parameter's name replaced by its argument wherever it occurs.
    void guideTemplates_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("arguments"); // for the template "tpl"
        QTest::addColumn<QByteArray>("material");         // empty when none
        QTest::addColumn<QString>("problem");
        using Arguments = QList<QByteArray>;
        QTest::newRow("inside longer words")
            << QByteArray("guide tpl( Pic, R ) { { map gfx/Pic.tga red R } }")
            << Arguments{"w_rl", "0.5"} << QByteArray("{ { map gfx/w_rl.tga red 0.5 } }")
            << QString();
        QTest::newRow("the longer name where two start alike")
            << QByteArray("guide tpl( Tint, TintR ) { TintR Tint TintRR }") << Arguments{"a", "b"}
            << QByteArray("{ b a bR }") << QString();
        QTest::newRow("an argument is not read again")
            << QByteArray("guide tpl( A, B ) { A B }") << Arguments{"B", "x"}
            << QByteArray("{ B x }") << QString();
        QTest::newRow("case matters") << QByteArray("guide TPL( red ) { red Red }")
                                      << Arguments{"1"} << QByteArray("{ 1 Red }") << QString();
        QTest::newRow("the first of two wins")
            << QByteArray("guide tpl( a ) { first a }\nguide tpl( a ) { second a }")
            << Arguments{"x"} << QByteArray("{ first x }") << QString();
        QTest::newRow("braces in comments and quotes")
            << QByteArray("guide tpl( a ) { // }\n \"}\" a /* } */ }") << Arguments{"x"}
            << QByteArray("{ // }\n \"}\" x /* } */ }") << QString();
        QTest::newRow("too few arguments")
            << QByteArray("guide tpl( a, b ) { a b }") << Arguments{"x"} << QByteArray()
            << u"1 arguments for its 2 parameters"_s;
        QTest::newRow("more than 16 parameters")
            << "guide tpl( " + QByteArray("p, ").repeated(16) + "p ) { p }" << Arguments(17, "x")
            << QByteArray() << u"more than 16 parameters"_s;
        QTest::newRow("a parameter's name over 32 bytes")
            << "guide tpl( " + QByteArray(33, 'p') + " ) { p }" << Arguments{"x"} << QByteArray()
            << u"longer than 32 bytes"_s;
        QTest::newRow("a body over 64 KiB")
            << "guide tpl( a ) { " + QByteArray(64 << 10, 'x') + " }" << Arguments{"x"}
            << QByteArray() << u"more than the 65536 a template may have"_s;
        QTest::newRow("a material over 64 KiB")
            << "guide tpl( a ) { " + QByteArray("a ").repeated(1000) + "}"
            << Arguments{QByteArray(100, 'x')} << QByteArray()
            << u"more than the 65536 a material may have"_s;
        QTest::newRow("never closed") << QByteArray("guide tpl( a ) { { a }") << Arguments{"x"}
                                      << QByteArray() << u"its body is never closed"_s;
        QTest::newRow("not named") << QByteArray("guide other( a ) { a }") << Arguments{"x"}
                                   << QByteArray() << u"no template"_s;
        QTest::newRow("one name many times over")
            << "guide tpl( " + QByteArray(32, 'a') + ", " + QByteArray(31, 'a') + " ) { " +
                   QByteArray(60'000, 'a') + " }"
            << Arguments{"", ""} << QByteArray("{  }") << QString();
    }

    void guideTemplates() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, material);
        QFETCH(QString, problem);
        QHash<QString, detail::GuideTemplate> templates;
        detail::readGuides(text, {u"tpl"_s}, templates);
        QVERIFY(!templates.contains(u"other"_s));
        QString why = u"no template"_s;
        std::optional<QByteArray> made;
        if (templates.contains(u"tpl"_s))
            made = detail::expandGuide(templates.value(u"tpl"_s), arguments, 64 << 10, &why);
        QCOMPARE(made.value_or(QByteArray()), material);
        if (!problem.isEmpty())
            QVERIFY2(why.contains(problem), qPrintable(why));
    }

    void materialNames_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("material");
        QTest::newRow("as it is") << u"gfx/icons/w_rl"_s << u"gfx/icons/w_rl"_s;
        QTest::newRow("an extension") << u"gfx/icons/kill_self.tga"_s << u"gfx/icons/kill_self"_s;
        QTest::newRow("any case and backslashes") << u"GFX\\Icons\\A.TGA"_s << u"gfx/icons/a"_s;
        QTest::newRow("a dot in a folder") << u"gfx/v1.2/a"_s << u"gfx/v1.2/a"_s;
        QTest::newRow("a name that starts with a dot") << u"gfx/.a"_s << u"gfx/.a"_s;
    }

    void materialNames() {
        QFETCH(QString, named);
        QFETCH(QString, material);
        QCOMPARE(detail::materialName(named), material);
    }

    // What the stand-in knows: the keys the game's own files define, each
    // of its picture's size and in its own colour or the text's.
    void shippedIcons() {
        QStringList keys;
        for (const ShippedIcon& icon : hueloom::game_fonts::shippedIcons())
            keys.append(icon.key);
        keys.sort();
        QCOMPARE(keys,
                 (QStringList{u"arr"_s, u"dbl"_s, u"dm0"_s, u"dm1"_s, u"dse"_s, u"fdd"_s, u"fde"_s,
                              u"flm"_s, u"fls"_s, u"fve"_s, u"grd"_s, u"nrd"_s, u"pbe"_s, u"pse"_s,
                              u"qad"_s, u"rgn"_s, u"rpe"_s, u"sct"_s, u"tea"_s, u"teh"_s, u"vcd"_s,
                              u"vce"_s, u"w00"_s, u"w01"_s, u"w02"_s, u"w03"_s, u"w04"_s, u"w05"_s,
                              u"w06"_s, u"w07"_s, u"w08"_s, u"w09"_s, u"w10"_s, u"yrd"_s}));
        QCOMPARE(shippedIcon(u"qad")->size, QSize(64, 64));
        QCOMPARE(shippedIcon(u"w06")->size, QSize(32, 32));
        COMPARE_COLOUR(listed(shippedIcon(u"w06")->colour.forText(kTextB)),
                       (QList<float>{1, 0.2f, 0, kTextB[3]}));
        COMPARE_COLOUR(listed(shippedIcon(u"tea")->colour.forText(kTextB)),
                       (QList<float>{1, 0, 0, kTextB[3]}));
        COMPARE_COLOUR(listed(shippedIcon(u"fve")->colour.forText(kTextB)), listed(kTextB));
        for (const QStringView key : {u"ds0", u"dsp", u"sf0", u"sl0", u"xxx", u"W00", u"w11"})
            QVERIFY(!shippedIcon(key));
    }

    // game_text's list of the keys the game's files define, which --check
    // and the findings go by, is the one the stand-in draws.
    void gameTextKnowsTheShippedKeys() {
        QStringList shipped;
        for (const ShippedIcon& icon : hueloom::game_fonts::shippedIcons())
            shipped.append(icon.key);
        QStringList known = hueloom::game_text::knownIconKeys();
        shipped.sort();
        known.sort();
        QCOMPARE(known, shipped);
        for (const QString& key : std::as_const(known))
            QVERIFY(hueloom::game_text::iconKind(key).type !=
                    hueloom::game_text::IconType::Unknown);
    }
};

QTEST_GUILESS_MAIN(TestGameIcons)
#include "tst_game_icons.moc"
