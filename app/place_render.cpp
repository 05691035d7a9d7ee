#include "place_render.h"

#include "game_folders/search.h"
#include "ingame_preview/game_font_source.h"
#include "ingame_preview/place_picture.h"

#include <QTextStream>

#include <algorithm>
#include <vector>

namespace hueloom::app {

namespace {
using namespace Qt::StringLiterals;
}

std::optional<QImage> renderPlacePicture(const QString& name, int scale, const QString& place,
                                         const QString& gameFolder, QTextStream& err) {
    using namespace ingame_preview;
    std::vector<Place> places;
    if (place.isEmpty() || place == u"all"_s) {
        places.assign(kAllPlaces.begin(), kAllPlaces.end());
    } else if (const std::optional<Place> one = placeFromKey(place)) {
        places.push_back(*one);
    } else {
        err << "hueloom: --place takes " << placeKeyList() << " or all, not \"" << place
            << "\".\nTry 'hueloom --help'.\n";
        err.flush();
        return std::nullopt;
    }
    // Without --game, the first installation the folder search finds.
    QString folder = gameFolder;
    if (folder.isEmpty()) {
        const QList<game_folders::Installation> found =
            game_folders::findInstallations({game_folders::currentEnvironment()});
        for (const game_folders::Installation& installation : found) {
            if (installation.archives) {
                folder = installation.q4base;
                break;
            }
        }
    }
    const std::shared_ptr<const PlaceFonts> fonts =
        folder.isEmpty()
            ? PlaceFonts::standIn(u"no installation of the game found (give one with --game DIR)"_s)
            : loadPlaceFonts(folder);
    if (fonts->isStandIn()) {
        err << "hueloom: drawn with a stand-in font: " << fonts->reason() << '\n';
    } else {
        // A hostile or broken installation can have a problem in every
        // file, and the same file can be tried for more than one size: each
        // problem is said once.
        constexpr qsizetype kProblemsSaid = 10;
        QStringList problems = fonts->problems();
        problems.removeDuplicates();
        for (qsizetype i = 0; i < std::min(problems.size(), kProblemsSaid); ++i)
            err << "hueloom: left out of " << folder << ": " << problems.at(i) << '\n';
        if (problems.size() > kProblemsSaid)
            err << "hueloom: and " << problems.size() - kProblemsSaid << " more left out\n";
    }
    err.flush();
    return renderPlaces(name, places, scale, *fonts);
}

} // namespace hueloom::app
