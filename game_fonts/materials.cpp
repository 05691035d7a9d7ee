// Materials and pictures: the picture a material names in the .mtr files,
// and a picture file by its name.

#include "installation_p.h"

#include "inside_path.h"
#include "tga.h"
#include "tokens_p.h"
#include "zip_reader_p.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace hueloom::game_fonts::detail {

namespace {

using namespace Qt::StringLiterals;

bool isPictureKeyword(QByteArrayView word) {
    return word.compare("map", Qt::CaseInsensitive) == 0 ||
           word.compare("qer_editorimage", Qt::CaseInsensitive) == 0;
}

// The bytes of a picture as a device that hands them out a unit at a time
// and asks the check before each, so that a decoder reading it ends when
// the load does.
class PacedBytes : public QIODevice {
public:
    PacedBytes(QByteArrayView bytes, const ReadCheck& check)
        : m_bytes(bytes)
        , m_pace(&check) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char* data, qint64 most) override {
        if (!m_pace.at(m_handed))
            return -1;
        const qint64 from = std::min<qint64>(pos(), m_bytes.size());
        const qint64 count = std::min({most, kReadUnit, m_bytes.size() - from});
        std::memcpy(data, m_bytes.data() + from, std::size_t(count));
        m_handed += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArrayView m_bytes;
    ReadPace m_pace;
    qint64 m_handed = 0;
};

} // namespace

qsizetype readMaterialPictures(QByteArrayView text, const QSet<QString>& materials,
                               QHash<QString, QString>& pictures, const ReadCheck& check) {
    // Words at depth 0 name materials; inside, "map PATH" or
    // "qer_editorimage PATH" names the picture. A word longer than an
    // archive's longest name names neither.
    int depth = 0;
    QByteArrayView lastWord;
    QString current;
    QByteArrayView previous;
    Tokens tokens(text, &check);
    for (QByteArrayView word = tokens.next(); !word.isEmpty(); word = tokens.next()) {
        if (word == "{") {
            if (depth == 0) {
                const QString name = lastWord.size() < kLongestZipName
                                         ? QString::fromLatin1(lastWord).toLower()
                                         : QString();
                current = materials.contains(name) ? name : QString();
            }
            ++depth;
        } else if (word == "}") {
            depth = std::max(0, depth - 1);
        } else if (depth == 0) {
            lastWord = word;
        } else if (!current.isEmpty() && !pictures.contains(current) &&
                   isPictureKeyword(previous) && word.size() < kLongestZipName &&
                   !word.contains('(')) {
            QString picture = QString::fromLatin1(word);
            picture.remove(u'"');
            pictures.insert(current, picture);
        }
        previous = word;
    }
    return tokens.stopped() ? -1 : tokens.openComment();
}

QHash<QString, QString> materialPictures(GameFiles& files, LoadBudget& budget,
                                         const QSet<QString>& materials, QStringList& problems) {
    QHash<QString, QString> pictures;
    qint64 read = 0;
    for (const QString& path : files.list(u"materials"_s, u".mtr"_s)) {
        if (pictures.size() == materials.size() || read > budget::kMaterialBytesInAll ||
            budget.over())
            break;
        FileRead file = budget.read(files, path, budget::kMaterialFileBytes);
        // A failed read counts as much as it read.
        read += file.handled;
        if (!file.data) {
            problems.append(file.problem);
            continue;
        }
        if (const qsizetype open =
                readMaterialPictures(*file.data, materials, pictures, budget.check());
            open >= 0)
            problems.append(
                u"%1 (%2): a comment left open at byte %3 runs to the end"_s.arg(path, file.origin)
                    .arg(open));
    }
    return pictures;
}

QImage decodePicture(LoadBudget& budget, const QString& what, QByteArrayView bytes, bool tga,
                     QString* problem) {
    budget.countPicture();
    PacedBytes device(bytes, budget.check());
    QImageReader reader;
    QSize size;
    if (tga) {
        size = tgaSize(bytes);
    } else {
        reader.setDevice(&device);
        size = reader.size();
    }
    // A TGA shorter than its header is told as such by its reader.
    if (!size.isValid() && !tga) {
        *problem = u"%1: not a picture"_s.arg(what);
        return {};
    }
    // The size its header claims, taken before a pixel is decoded.
    if (!budget.takePixels(what, size, problem))
        return {};
    QString why;
    const QImage picture = tga ? readTga(bytes, &why, budget.check()) : reader.read();
    if (picture.isNull() && budget.over(&why)) {
        *problem = u"%1: not decoded to its end: %2"_s.arg(what, why);
        return {};
    }
    if (picture.isNull()) {
        *problem = u"%1: %2"_s.arg(what, why.isEmpty() ? u"not a picture"_s : why);
        return {};
    }
    if (picture.size() != size) {
        *problem = u"%1: decodes to another size than its header claims"_s.arg(what);
        return {};
    }
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QImage readPicture(GameFiles& files, LoadBudget& budget, const QString& name,
                   const QString& namedBy, QStringList& problems) {
    const std::optional<QString> inside = pathInsideInstallation(name);
    if (!inside) {
        problems.append(
            u"%1: the picture \u201C%2\u201D lies outside the installation, not read"_s.arg(namedBy,
                                                                                            name));
        return {};
    }
    QStringList candidates;
    const QString suffix = QFileInfo(*inside).suffix().toLower();
    candidates.append(*inside);
    if (suffix == u"tga"_s || suffix == u"png"_s || suffix == u"jpg"_s)
        candidates.append(inside->chopped(suffix.size() + 1));
    for (const QString& stem : std::as_const(candidates)) {
        for (const QString& extension : {u".tga"_s, u".png"_s, u".jpg"_s, QString()}) {
            const QString path = extension.isEmpty() ? stem : stem + extension;
            if (const QImage* seen = budget.decoded(path))
                return *seen;
            if (!files.exists(path))
                continue;
            FileRead file = budget.read(files, path, budget::kIconBytes);
            QImage picture;
            QString why = file.problem;
            if (file.data)
                picture = decodePicture(budget, u"%1 (%2)"_s.arg(path, file.origin), *file.data,
                                        path.endsWith(u".tga"_s, Qt::CaseInsensitive), &why);
            if (!why.isEmpty())
                problems.append(why);
            budget.keepDecoded(path, picture);
            return picture;
        }
    }
    return {};
}

} // namespace hueloom::game_fonts::detail
