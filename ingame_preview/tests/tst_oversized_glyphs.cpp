// Fonts whose glyphs claim far more than the canvas, as a crafted .fontdat
// can: every place still draws, and what drawing them costs (the canvas
// pixels visited, the largest picture made and drawn) stays what a font of
// letters costs, whatever the font claims.

#include "canvas_p.h"
#include "game_fonts/budget.h"
#include "game_fonts/installation.h"
#include "ingame_preview/place_picture.h"
#include "synthetic_game_p.h"

#include <QTest>

using namespace hueloom::ingame_preview;
using namespace hueloom::game_fonts;
using namespace Qt::StringLiterals;

namespace {

// An installation whose fonts are a block font with its metrics changed,
// past the load's checks: what the drawing must bear on its own. A glyph
// made taller rises from the baseline as a letter does, so that it reaches
// into its place's strip.
std::shared_ptr<const Installation> installationOf(float pointSize, float wHeight,
                                                   float everyGlyph) {
    const synthetic::BlockFont blocks;
    auto face = std::make_shared<FontFace>();
    face->name = u"lowpixel"_s;
    face->metrics = blocks.metrics();
    face->metrics.pointSize = pointSize;
    for (Glyph& glyph : face->metrics.glyphs) {
        if (everyGlyph > 0) {
            glyph.width = glyph.height = glyph.advance = everyGlyph;
            glyph.top = everyGlyph - 1;
        }
    }
    face->metrics.glyphs['W'].height = wHeight;
    face->metrics.glyphs['W'].top = wHeight - 1;
    face->alpha = blocks.page().convertToFormat(QImage::Format_Alpha8);
    auto installation = std::make_shared<Installation>();
    installation->q4base = u"/nowhere/q4base"_s;
    installation->language = u"english"_s;
    for (const QString& name : {u"lowpixel"_s, u"profont"_s})
        installation->fonts.insert(name, GameFont{name, {face, face, face}});
    // The quad's picture failed to load: the stand-in draws it. The rail
    // gun's is a picture of its own.
    installation->icons.insert(u"qad"_s, QImage());
    QImage rail(8, 8, QImage::Format_ARGB32);
    rail.fill(qRgba(255, 255, 255, 255));
    installation->icons.insert(u"w07"_s, rail);
    return installation;
}

} // namespace

class TestOversizedGlyphs : public QObject {
    Q_OBJECT

private slots:
    void everyPlaceDraws_data() {
        QTest::addColumn<float>("pointSize");
        QTest::addColumn<float>("wHeight");
        QTest::addColumn<float>("everyGlyph"); // 0 to keep the blocks
        QTest::newRow("W 400 tall at point size 1") << 1.0f << 400.0f << 0.0f;
        QTest::newRow("every glyph 4096 at point size 1") << 1.0f << 4096.0f << 4096.0f;
    }

    // Each glyph and icon is stretched into the canvas: a glyph larger than
    // the canvas would visit its place's strip, once for itself and once
    // for its shadow, and an icon as tall as such a W would be a picture of
    // gigabytes. The caps skip the one and keep the other to the canvas's
    // height: the work is no more than the plain block font's, and no
    // picture drawn is larger than an icon of the canvas's height.
    void everyPlaceDraws() {
        QFETCH(float, pointSize);
        QFETCH(float, wHeight);
        QFETCH(float, everyGlyph);
        const auto fonts =
            PlaceFonts::fromInstallation(installationOf(pointSize, wHeight, everyGlyph));
        QVERIFY(!fonts->isStandIn());
        const QString letters = u"WeVex"_s;
        qint64 plainWork = 0;
        {
            const auto plain = PlaceFonts::fromInstallation(installationOf(12, 8, 0));
            const DrawCost cost;
            renderPlaces(letters, kAllPlaces, 8, *plain);
            plainWork = cost.pixels;
        }
        {
            const DrawCost cost;
            QVERIFY(!renderPlaces(letters, kAllPlaces, 8, *fonts).isNull());
            QVERIFY2(
                cost.pixels <= plainWork,
                qPrintable(
                    u"%1 pixels visited, %2 in the block font"_s.arg(cost.pixels).arg(plainWork)));
        }
        // The kill feed's weapon icon and the name's own are as tall as W.
        const DrawCost cost;
        QVERIFY(!renderPlaces(u"^iqadV^iw07ex"_s, kAllPlaces, 8, *fonts).isNull());
        // The stand-in's icon at most as tall as the canvas, and square.
        const qint64 side = budget::kIconCanvasSide;
        QVERIFY2(cost.largestPicture <= side * side,
                 qPrintable(u"a picture of %1 pixels drawn"_s.arg(cost.largestPicture)));
    }
};

QTEST_MAIN(TestOversizedGlyphs)
#include "tst_oversized_glyphs.moc"
