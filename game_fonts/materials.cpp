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
#include <array>
#include <cmath>
#include <cstring>

namespace hueloom::game_fonts::detail {

namespace {

using namespace Qt::StringLiterals;

bool isKeyword(QByteArrayView lexeme, QByteArrayView keyword) {
    return lexeme.compare(keyword, Qt::CaseInsensitive) == 0;
}

bool isPunctuation(QByteArrayView lexeme) {
    return lexeme == "{" || lexeme == "}" || lexeme == "(" || lexeme == ")" || lexeme == "," ||
           lexeme == "*";
}

// A name or a path: a word, or a quoted string without its quotes.
std::optional<QByteArrayView> nameIn(QByteArrayView lexeme) {
    if (lexeme.isEmpty() || isPunctuation(lexeme))
        return std::nullopt;
    if (lexeme.startsWith('"'))
        return lexeme.sliced(1,
                             lexeme.size() - (lexeme.size() > 1 && lexeme.endsWith('"') ? 2 : 1));
    return lexeme;
}

qsizetype offsetIn(QByteArrayView text, QByteArrayView lexeme) {
    return lexeme.data() - text.data();
}

// After "guide": the material, the template, and the arguments in
// parentheses, each the lexemes between two commas joined by a blank.
// Nothing when the line is not whole: a brace is left for the caller, and
// the last word taken may name the material it opens.
std::optional<std::pair<QString, GuideUse>> readGuideUse(Lexemes& lexemes,
                                                         QByteArrayView& lastWord) {
    const std::optional<QByteArrayView> material = nameIn(lexemes.peek());
    if (!material)
        return std::nullopt;
    lastWord = lexemes.next();
    const std::optional<QByteArrayView> guide = nameIn(lexemes.peek());
    if (!guide)
        return std::nullopt;
    lastWord = lexemes.next();
    if (lexemes.peek() != "(")
        return std::nullopt;
    lexemes.next();
    // Names longer than an archive's longest name no material or template.
    bool whole = material->size() < kLongestZipName && guide->size() < kLongestZipName;
    GuideUse use{whole ? QString::fromLatin1(*guide).toLower() : QString(), {}};
    QByteArray argument;
    for (QByteArrayView lexeme = lexemes.peek();; lexeme = lexemes.peek()) {
        if (lexeme.isEmpty() || lexeme == "{" || lexeme == "}" || lexeme == "(")
            return std::nullopt;
        lexemes.next();
        lastWord = lexeme;
        if (lexeme == ")" || lexeme == ",") {
            if (use.arguments.size() < budget::kGuideParameters)
                use.arguments.append(argument);
            else
                whole = false;
            argument.clear();
            if (lexeme == ")")
                break;
            continue;
        }
        const QByteArrayView piece = nameIn(lexeme).value_or(lexeme);
        if (argument.size() + piece.size() + 1 > budget::kGuideArgumentBytes) {
            whole = false;
            continue;
        }
        if (!argument.isEmpty())
            argument += ' ';
        argument += piece;
    }
    // "name()" takes no argument, not one empty one.
    if (use.arguments == QList<QByteArray>{QByteArray()})
        use.arguments.clear();
    if (!whole)
        return std::nullopt;
    return std::pair{materialName(QString::fromLatin1(*material)), std::move(use)};
}

// A number or parm0-parm3, or a product of them in parentheses or not, with
// at most one channel of the text colour; nothing for anything else (a
// table, the time, a sum), whose lexemes are then passed over as words.
std::optional<IconColour::Channel> readExpression(Lexemes& lexemes, int nesting = 0);

std::optional<IconColour::Channel> readFactor(Lexemes& lexemes, int nesting) {
    const QByteArrayView lexeme = lexemes.peek();
    if (lexeme.isEmpty() || lexeme == "{" || lexeme == "}")
        return std::nullopt;
    lexemes.next();
    if (lexeme == "(") {
        if (nesting >= 4)
            return std::nullopt;
        const std::optional<IconColour::Channel> inner = readExpression(lexemes, nesting + 1);
        if (!inner || lexemes.peek() != ")")
            return std::nullopt;
        lexemes.next();
        return inner;
    }
    if (lexeme.size() == 5 && isKeyword(lexeme.first(4), "parm") && lexeme[4] >= '0' &&
        lexeme[4] <= '3')
        return IconColour::Channel{1, lexeme[4] - '0'};
    bool number = false;
    const float value = lexeme.toFloat(&number);
    if (!number || !std::isfinite(value) || lexeme.contains('x') || lexeme.contains('X'))
        return std::nullopt;
    return IconColour::Channel{value, -1};
}

std::optional<IconColour::Channel> readExpression(Lexemes& lexemes, int nesting) {
    std::optional<IconColour::Channel> channel = readFactor(lexemes, nesting);
    while (channel && lexemes.peek() == "*") {
        lexemes.next();
        const std::optional<IconColour::Channel> other = readFactor(lexemes, nesting);
        if (!other || (channel->textChannel >= 0 && other->textChannel >= 0))
            return std::nullopt;
        channel = IconColour::Channel{channel->factor * other->factor,
                                      std::max(channel->textChannel, other->textChannel)};
    }
    // An operator this reader does not follow makes the whole unknown.
    const QByteArrayView after = lexemes.peek();
    if (after == "+" || after == "-" || after == "/" || after == "%" || after.startsWith('['))
        return std::nullopt;
    return channel;
}

// A stage's colour keyword and its expressions into colour; false when the
// lexeme is no colour keyword.
bool readColour(QByteArrayView keyword, Lexemes& lexemes, IconColour& colour) {
    const auto set = [&](std::initializer_list<int> channels) {
        if (const std::optional<IconColour::Channel> value = readExpression(lexemes)) {
            for (const int channel : channels)
                colour.channels[std::size_t(channel)] = *value;
        }
    };
    if (isKeyword(keyword, "colored")) {
        colour = IconColour::ofText();
    } else if (isKeyword(keyword, "color")) {
        for (int channel = 0; channel < 4; ++channel) {
            if (channel > 0) {
                if (lexemes.peek() != ",")
                    break;
                lexemes.next();
            }
            set({channel});
        }
    } else if (isKeyword(keyword, "red")) {
        set({0});
    } else if (isKeyword(keyword, "green")) {
        set({1});
    } else if (isKeyword(keyword, "blue")) {
        set({2});
    } else if (isKeyword(keyword, "alpha")) {
        set({3});
    } else if (isKeyword(keyword, "rgb")) {
        set({0, 1, 2});
    } else if (isKeyword(keyword, "rgba")) {
        set({0, 1, 2, 3});
    } else {
        return false;
    }
    return true;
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

QString materialName(const QString& named) {
    QString name = named.toLower();
    name.replace(u'\\', u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > name.lastIndexOf(u'/') + 1)
        name.truncate(dot);
    return name;
}

MaterialLook readMaterialBody(QByteArrayView body, const ReadCheck& check) {
    // The colour each open block gives so far, by its depth; blocks nested
    // deeper than any material's stages are passed over.
    constexpr int kDepths = 8;
    std::array<IconColour, kDepths> colours{};
    MaterialLook look;
    QString editorImage;
    int depth = 0;
    int pictureDepth = -1; // of the block whose map names the picture
    Lexemes lexemes(body, &check);
    for (QByteArrayView lexeme = lexemes.next(); !lexeme.isEmpty(); lexeme = lexemes.next()) {
        if (lexeme == "{") {
            if (++depth < kDepths)
                colours[std::size_t(depth)] = {};
            continue;
        }
        if (lexeme == "}") {
            if (depth == pictureDepth || depth <= 1)
                break;
            --depth;
            continue;
        }
        if (depth <= 0 || depth >= kDepths || (pictureDepth >= 0 && depth != pictureDepth))
            continue;
        if (isKeyword(lexeme, "map")) {
            // A name longer than an archive's longest names no picture.
            const std::optional<QByteArrayView> picture = nameIn(lexemes.peek());
            if (pictureDepth >= 0 || !picture || picture->size() >= kLongestZipName)
                continue;
            lexemes.next();
            // A function of a picture (makeIntensity(...)) is no picture.
            if (lexemes.peek() == "(")
                continue;
            look.picture = QString::fromLatin1(*picture);
            pictureDepth = depth;
        } else if (isKeyword(lexeme, "qer_editorimage")) {
            if (const std::optional<QByteArrayView> picture = nameIn(lexemes.peek())) {
                lexemes.next();
                if (editorImage.isEmpty() && picture->size() < kLongestZipName)
                    editorImage = QString::fromLatin1(*picture);
            }
        } else {
            readColour(lexeme, lexemes, colours[std::size_t(depth)]);
        }
    }
    if (pictureDepth >= 0)
        look.colour = colours[std::size_t(pictureDepth)];
    else
        look.picture = editorImage;
    return look;
}

qsizetype readMaterials(QByteArrayView text, const QSet<QString>& materials, MaterialDefs& found,
                        const ReadCheck& check) {
    // Words at depth 0 name materials, each defined by the block that
    // follows; a guide line at depth 0 defines one by a template. Only the
    // blocks of the materials asked for are read again for their look. A
    // word longer than an archive's longest name names no material.
    int depth = 0;
    QByteArrayView lastWord;
    QString reading;          // the material whose block is open
    qsizetype bodyStart = -1; // of that block
    Lexemes lexemes(text, &check);
    for (QByteArrayView lexeme = lexemes.next(); !lexeme.isEmpty(); lexeme = lexemes.next()) {
        if (lexeme == "{") {
            if (depth == 0 && lastWord.size() < kLongestZipName) {
                const QString name =
                    materialName(QString::fromLatin1(nameIn(lastWord).value_or(QByteArrayView())));
                if (!name.isEmpty() && materials.contains(name) && !found.defines(name)) {
                    reading = name;
                    bodyStart = offsetIn(text, lexeme);
                }
            }
            ++depth;
        } else if (lexeme == "}") {
            if (depth > 0 && --depth == 0 && bodyStart >= 0) {
                const qsizetype end = offsetIn(text, lexeme) + 1;
                found.looks.insert(
                    reading, readMaterialBody(text.sliced(bodyStart, end - bodyStart), check));
                bodyStart = -1;
            }
        } else if (depth == 0 && isKeyword(lexeme, "guide")) {
            if (auto use = readGuideUse(lexemes, lastWord)) {
                if (materials.contains(use->first) && !found.defines(use->first))
                    found.guided.insert(use->first, std::move(use->second));
                lastWord = {};
            }
        } else if (depth == 0) {
            lastWord = lexeme;
        }
    }
    if (lexemes.stopped())
        return -1;
    // A block left open runs to the end.
    if (bodyStart >= 0)
        found.looks.insert(reading, readMaterialBody(text.sliced(bodyStart), check));
    return lexemes.openComment();
}

void readTextFiles(GameFiles& files, LoadBudget& budget, const QString& folder,
                   const QString& suffix, qint64& read, QStringList& problems,
                   const std::function<bool()>& enough,
                   const std::function<qsizetype(const QByteArray&)>& readOne) {
    for (const QString& path : files.list(folder, suffix)) {
        if (enough() || read > budget::kMaterialBytesInAll || budget.over())
            break;
        FileRead file = budget.read(files, path, budget::kMaterialFileBytes);
        // A failed read counts as much as it read.
        read += file.handled;
        if (!file.data) {
            problems.append(file.problem);
            continue;
        }
        if (const qsizetype open = readOne(*file.data); open >= 0)
            problems.append(
                u"%1 (%2): a comment left open at byte %3 runs to the end"_s.arg(path, file.origin)
                    .arg(open));
    }
}

QHash<QString, MaterialLook> materialLooks(GameFiles& files, LoadBudget& budget,
                                           const QSet<QString>& materials, QStringList& problems) {
    MaterialDefs defs;
    qint64 read = 0;
    readTextFiles(
        files, budget, u"materials"_s, u".mtr"_s, read, problems,
        [&] { return defs.looks.size() + defs.guided.size() == materials.size(); },
        [&](const QByteArray& text) {
            return readMaterials(text, materials, defs, budget.check());
        });
    QHash<QString, MaterialLook> looks = defs.looks;
    readGuidedLooks(files, budget, defs, read, looks, problems);
    return looks;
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
