// Fonts whose glyphs claim far more than the canvas, as a crafted .fontdat
// can: every place still draws, and no picture made for it is larger than
// the canvas allows.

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
// past the load's checks: what the drawing must bear on its own.
std::shared_ptr<const Installation> installationOf(float pointSize, float wHeight,
                                                   float everyGlyph) {
    const synthetic::BlockFont blocks;
    auto face = std::make_shared<FontFace>();
    face->name = u"lowpixel"_s;
    face->metrics = blocks.metrics();
    face->metrics.pointSize = pointSize;
    for (Glyph& glyph : face->metrics.glyphs) {
        if (everyGlyph > 0)
            glyph.width = glyph.height = glyph.advance = everyGlyph;
    }
    face->metrics.glyphs['W'].height = wHeight;
    face->alpha = blocks.page().convertToFormat(QImage::Format_Alpha8);
    auto installation = std::make_shared<Installation>();
    installation->q4base = u"/nowhere/q4base"_s;
    installation->language = u"english"_s;
    for (const QString& name : {u"lowpixel"_s, u"profont"_s})
        installation->fonts.insert(name, GameFont{name, {face, face, face}});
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

    void everyPlaceDraws() {
        QFETCH(float, pointSize);
        QFETCH(float, wHeight);
        QFETCH(float, everyGlyph);
        const auto fonts =
            PlaceFonts::fromInstallation(installationOf(pointSize, wHeight, everyGlyph));
        QVERIFY(!fonts->isStandIn());
        // The kill feed's weapon icon and the name's own are as tall as W.
        const QImage image = renderPlaces(u"^iqadV^iw07ex"_s, kAllPlaces, 8, *fonts);
        QCOMPARE(image.size(), placesSize(kAllPlaces, 8));
        const QImage icon = fonts->icon(u"w07"_s, 1 << 20);
        QVERIFY(!icon.isNull());
        QVERIFY(icon.height() <= budget::kIconCanvasSide);
    }
};

QTEST_MAIN(TestOversizedGlyphs)
#include "tst_oversized_glyphs.moc"
