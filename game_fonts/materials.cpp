// Materials and pictures: the picture a material names in the .mtr files,
// and a picture file by its name.

#include "installation_p.h"

#include "tga.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace hueloom::game_fonts::detail {

namespace {
using namespace Qt::StringLiterals;
} // namespace

// The first picture a material's stages map, by the material's name.
QHash<QString, QString> materialPictures(GameFiles& files, const QSet<QString>& materials,
                                         QStringList& problems) {
    QHash<QString, QString> pictures;
    qint64 read = 0;
    for (const QString& path : files.list(u"materials"_s, u".mtr"_s)) {
        if (pictures.size() == materials.size() || read > kMaxMaterialBytesInAll)
            break;
        FileRead file = files.read(path, kMaxMaterialFileBytes);
        if (!file.data) {
            problems.append(file.problem);
            continue;
        }
        read += file.data->size();
        const QString text = QString::fromLatin1(*file.data);
        // Tokens at depth 0 name materials; inside, "map PATH" or
        // "qer_editorimage PATH" names the picture.
        int depth = 0;
        QString lastWord;
        QString current;
        static const QRegularExpression token(
            uR"re(//[^\n]*|/\*.*?\*/|\{|\}|"[^"]*"|[^\s{}"]+)re"_s,
            QRegularExpression::DotMatchesEverythingOption);
        QString previous;
        for (auto it = token.globalMatch(text); it.hasNext();) {
            const QString word = it.next().captured(0);
            if (word.startsWith(u"//"_s) || word.startsWith(u"/*"_s))
                continue;
            if (word == u"{"_s) {
                if (depth == 0)
                    current =
                        materials.contains(lastWord.toLower()) ? lastWord.toLower() : QString();
                ++depth;
            } else if (word == u"}"_s) {
                depth = std::max(0, depth - 1);
            } else if (depth == 0) {
                lastWord = word;
            } else if (!current.isEmpty() && !pictures.contains(current) &&
                       (previous.compare(u"map"_s, Qt::CaseInsensitive) == 0 ||
                        previous.compare(u"qer_editorimage"_s, Qt::CaseInsensitive) == 0) &&
                       !word.contains(u'(')) {
                QString picture = word;
                picture.remove(u'"');
                pictures.insert(current, picture);
            }
            previous = word;
        }
    }
    return pictures;
}

QImage readPicture(GameFiles& files, const QString& name, QStringList& problems) {
    QStringList candidates;
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == u"tga"_s || suffix == u"png"_s || suffix == u"jpg"_s) {
        candidates.append(name);
        candidates.append(name.chopped(suffix.size() + 1));
    } else {
        candidates.append(name);
    }
    for (const QString& stem : std::as_const(candidates)) {
        for (const QString& extension : {u".tga"_s, u".png"_s, u".jpg"_s, QString()}) {
            const QString path = extension.isEmpty() ? stem : stem + extension;
            if (!files.exists(path))
                continue;
            FileRead file = files.read(path, kMaxIconBytes);
            if (!file.data) {
                problems.append(file.problem);
                return {};
            }
            QString why;
            QImage picture = path.endsWith(u".tga"_s, Qt::CaseInsensitive)
                                 ? readTga(*file.data, &why)
                                 : QImage::fromData(*file.data);
            if (picture.isNull())
                problems.append(u"%1 (%2): %3"_s.arg(path, file.origin,
                                                     why.isEmpty() ? u"not a picture"_s : why));
            return picture;
        }
    }
    return {};
}

} // namespace hueloom::game_fonts::detail
