// Materials and pictures: the picture a material names in the .mtr files,
// and a picture file by its name.

#include "installation_p.h"

#include "tga.h"

#include <QFileInfo>

#include <algorithm>

namespace hueloom::game_fonts::detail {

namespace {

using namespace Qt::StringLiterals;

// The tokens of a material file, one pass, never looking back: braces,
// quoted strings and words; comments are skipped, and one left open runs
// to the end.
class Tokens {
public:
    explicit Tokens(QByteArrayView text)
        : m_text(text) {}

    // The next token, or empty at the end.
    QByteArrayView next() {
        while (m_at < m_text.size()) {
            const char byte = m_text[m_at];
            if (byte > 0 && byte <= ' ') {
                ++m_at;
            } else if (startsWith("//")) {
                skipPast("\n", 2);
            } else if (startsWith("/*")) {
                skipPast("*/", 2);
            } else if (byte == '{' || byte == '}') {
                return m_text.sliced(m_at++, 1);
            } else if (byte == '"') {
                const qsizetype end = m_text.indexOf('"', m_at + 1);
                return take(end < 0 ? m_text.size() : end + 1);
            } else {
                qsizetype end = m_at;
                while (end < m_text.size() && !isBreak(m_text[end]))
                    ++end;
                return take(end);
            }
        }
        return {};
    }

private:
    static bool isBreak(char byte) {
        return (byte > 0 && byte <= ' ') || byte == '{' || byte == '}' || byte == '"';
    }
    bool startsWith(QByteArrayView prefix) const { return m_text.sliced(m_at).startsWith(prefix); }
    void skipPast(QByteArrayView end, qsizetype from) {
        const qsizetype found = m_text.indexOf(end, m_at + from);
        m_at = found < 0 ? m_text.size() : found + end.size();
    }
    QByteArrayView take(qsizetype end) {
        const QByteArrayView token = m_text.sliced(m_at, end - m_at);
        m_at = end;
        return token;
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

bool isPictureKeyword(QByteArrayView word) {
    return word.compare("map", Qt::CaseInsensitive) == 0 ||
           word.compare("qer_editorimage", Qt::CaseInsensitive) == 0;
}

} // namespace

void readMaterialPictures(QByteArrayView text, const QSet<QString>& materials,
                          QHash<QString, QString>& pictures) {
    // Words at depth 0 name materials; inside, "map PATH" or
    // "qer_editorimage PATH" names the picture.
    int depth = 0;
    QByteArrayView lastWord;
    QString current;
    QByteArrayView previous;
    Tokens tokens(text);
    for (QByteArrayView word = tokens.next(); !word.isEmpty(); word = tokens.next()) {
        if (word == "{") {
            if (depth == 0) {
                const QString name = QString::fromLatin1(lastWord).toLower();
                current = materials.contains(name) ? name : QString();
            }
            ++depth;
        } else if (word == "}") {
            depth = std::max(0, depth - 1);
        } else if (depth == 0) {
            lastWord = word;
        } else if (!current.isEmpty() && !pictures.contains(current) &&
                   isPictureKeyword(previous) && !word.contains('(')) {
            QString picture = QString::fromLatin1(word);
            picture.remove(u'"');
            pictures.insert(current, picture);
        }
        previous = word;
    }
}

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
        readMaterialPictures(*file.data, materials, pictures);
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
