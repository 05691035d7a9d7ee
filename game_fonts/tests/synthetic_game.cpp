#include "synthetic_game_p.h"

#include "game_fonts/tga.h"

#include <minizip/zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace hueloom::game_fonts::synthetic {

using namespace Qt::StringLiterals;

int BlockFont::widthOf(int byte) const {
    const auto found = widths.find(byte);
    return found != widths.end() ? found->second : defaultWidth;
}

float BlockFont::heightOf(int byte) const {
    const auto found = heights.find(byte);
    return found != heights.end() ? found->second : float(height);
}

int BlockFont::cell() const {
    int largest = 0;
    for (int byte = 0; byte < 256; ++byte)
        largest = std::max({largest, widthOf(byte), int(std::ceil(heightOf(byte)))});
    int cell = 16;
    while (cell < largest)
        cell *= 2;
    return cell;
}

FontMetrics BlockFont::metrics() const {
    FontMetrics metrics;
    const int side = cell();
    const float page = float(16 * side);
    for (int byte = 0; byte < 256; ++byte) {
        const int width = widthOf(byte);
        const float high = heightOf(byte);
        const float x = float(byte % 16 * side);
        const float y = float(byte / 16 * side);
        Glyph& glyph = metrics.glyphs[std::size_t(byte)];
        glyph.width = float(width);
        glyph.height = high;
        glyph.advance = float(width + gap);
        glyph.left = 0;
        glyph.top = std::max(0.0f, high - 1);
        glyph.s1 = x / page;
        glyph.t1 = y / page;
        glyph.s2 = (x + float(width)) / page;
        glyph.t2 = (y + std::ceil(high)) / page;
    }
    metrics.pointSize = float(pointSize);
    metrics.lineHeight = lineHeight;
    metrics.ascent = ascent;
    metrics.descent = descent;
    return metrics;
}

QImage BlockFont::page() const {
    const int side = cell();
    QImage page(16 * side, 16 * side, QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    for (int byte = 0; byte < 256; ++byte) {
        const int x = byte % 16 * side;
        const int y = byte / 16 * side;
        const int rows = int(std::ceil(heightOf(byte)));
        for (int row = y; row < y + rows; ++row) {
            for (int column = x; column < x + widthOf(byte); ++column)
                page.setPixel(column, row, qRgba(255, 255, 255, alpha));
        }
    }
    return page;
}

BlockFont gameShapedFont(const QString& name, int pointSize) {
    // Sizes in 12-point units, multiplied for the larger sizes.
    const int times = pointSize / 12;
    BlockFont font;
    font.pointSize = pointSize;
    const bool profont = name == QStringLiteral("profont");
    font.defaultWidth = (profont ? 6 : 5) * times;
    font.height = 8 * times;
    font.gap = times;
    const int capitalWidth = 6 * times;
    const float capitalHeight = float((profont ? 10 : 11) * times);
    for (int byte = 'A'; byte <= 'Z'; ++byte) {
        font.widths[byte] = capitalWidth;
        font.heights[byte] = capitalHeight;
    }
    for (int byte = '0'; byte <= '9'; ++byte)
        font.heights[byte] = capitalHeight;
    if (!profont)
        font.widths['W'] = 9 * times;
    font.widths[' '] = (profont ? 6 : 3) * times;
    font.heights[' '] = 0;
    font.widths['|'] = times;
    // The tallest glyph; profont's 48 points stay within 64-pixel cells.
    float tallest = profont ? 16.66f * float(times) : float(pointSize == 24 ? 26 : 14 * times);
    if (profont && pointSize == 48)
        tallest = 64;
    font.heights['|'] = tallest;
    font.ascent = capitalHeight;
    font.descent = float(3 * times);
    font.lineHeight = tallest + float(2 * times);
    return font;
}

QByteArray BlockFont::tga(bool runLength) const {
    return writeTga(page(), runLength);
}

Entries fontFiles(const BlockFont& font, const QString& name, const QString& language) {
    const QString base = QStringLiteral("fonts/%1/%2_%3").arg(language, name).arg(font.pointSize);
    return {{base + QStringLiteral(".fontdat"), font.fontdat()},
            {base + QStringLiteral(".tga"), font.tga()}};
}

namespace {

// minizip writes through these over a QFile, as the reader reads.
extern "C" {

static voidpf ZCALLBACK openFile(voidpf opaque, const void*, int) {
    return opaque;
}

static uLong ZCALLBACK readFile(voidpf opaque, voidpf, void* buffer, uLong size) {
    const qint64 got = static_cast<QFile*>(opaque)->read(static_cast<char*>(buffer), qint64(size));
    return got < 0 ? 0 : uLong(got);
}

static uLong ZCALLBACK writeFile(voidpf opaque, voidpf, const void* buffer, uLong size) {
    const qint64 put =
        static_cast<QFile*>(opaque)->write(static_cast<const char*>(buffer), qint64(size));
    return put < 0 ? 0 : uLong(put);
}

static ZPOS64_T ZCALLBACK tellFile(voidpf opaque, voidpf) {
    return ZPOS64_T(static_cast<QFile*>(opaque)->pos());
}

static long ZCALLBACK seekFile(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
    auto* file = static_cast<QFile*>(opaque);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = file->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = file->size();
    return file->seek(base + qint64(offset)) ? 0 : -1;
}

static int ZCALLBACK closeFile(voidpf, voidpf) {
    return 0;
}

static int ZCALLBACK fileError(voidpf opaque, voidpf) {
    return static_cast<QFile*>(opaque)->error() == QFileDevice::NoError ? 0 : 1;
}

} // extern "C"

} // namespace

bool writeArchive(const QString& path, const Entries& entries, bool deflate) {
    ArchiveEntries all;
    for (const auto& [name, data] : entries)
        all.append({name, data, deflate});
    return writeArchive(path, all);
}

bool writeArchive(const QString& path, const ArchiveEntries& entries) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openFile;
    functions.zread_file = readFile;
    functions.zwrite_file = writeFile;
    functions.ztell64_file = tellFile;
    functions.zseek64_file = seekFile;
    functions.zclose_file = closeFile;
    functions.zerror_file = fileError;
    functions.opaque = &file;
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip)
        return false;
    bool written = true;
    for (const ArchiveEntry& entry : entries) {
        const QByteArray entryName = entry.name.toUtf8();
        const bool directory = entry.name.endsWith(u'/');
        const bool deflate = entry.deflate && !directory;
        zip_fileinfo info{};
        // MS-DOS's directory attribute, as archivers set it.
        info.external_fa = directory ? 0x10 : 0;
        written = zipOpenNewFileInZip64(zip, entryName.constData(), &info, nullptr, 0, nullptr, 0,
                                        nullptr, deflate ? Z_DEFLATED : 0, deflate ? 6 : 0,
                                        0) == ZIP_OK &&
                  (directory || zipWriteInFileInZip(zip, entry.data.constData(),
                                                    unsigned(entry.data.size())) == ZIP_OK) &&
                  zipCloseFileInZip(zip) == ZIP_OK;
        if (!written)
            break;
    }
    return zipClose(zip, nullptr) == ZIP_OK && written && file.flush();
}

namespace {

// A file read as the real seam reads it, with the disk's hook and count.
class WatchedFile : public QIODevice {
public:
    WatchedFile(const QString& path, WatchedDisk& disk)
        : m_file(path)
        , m_path(path)
        , m_disk(disk) {}
    bool openFile(QString* problem) {
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            *problem = m_file.errorString();
            return false;
        }
        return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }

protected:
    qint64 readData(char* data, qint64 most) override {
        if (m_disk.beforeRead)
            m_disk.beforeRead(m_path);
        if (!m_file.seek(pos()))
            return -1;
        const qint64 got = m_file.read(data, most);
        if (got > 0)
            m_disk.bytesRead += got;
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    QString m_path;
    WatchedDisk& m_disk;
};

} // namespace

FileOpener WatchedDisk::opener() {
    return [this](const QString& path, QString* problem) -> std::unique_ptr<QIODevice> {
        auto file = std::make_unique<WatchedFile>(path, *this);
        if (!file->openFile(problem))
            return nullptr;
        return file;
    };
}

bool writeLoose(const QString& folder, const Entries& entries) {
    for (const auto& [name, data] : entries) {
        const QString path = QDir(folder).filePath(name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return false;
    }
    return true;
}

const char* hostileName(Hostile kind) {
    switch (kind) {
    case Hostile::OpenCommentMaterial:
        return "open-comment-mtr";
    case Hostile::HugePictureBy8Lines:
        return "huge-tga-8-lines";
    case Hostile::HugePictureBy256Lines:
        return "huge-tga-256-lines";
    case Hostile::TallFontAtPointOne:
        return "tall-w-fontdat";
    case Hostile::ThreeLargePictures:
        return "three-large-tgas";
    case Hostile::GuideExpansion:
        return "guide-expansion";
    case Hostile::GuideTemplates:
        return "guide-templates";
    }
    return "";
}

Entries wellFormedFonts() {
    BlockFont small;
    BlockFont medium;
    medium.pointSize = 24;
    return fontFiles(small) + fontFiles(medium) + fontFiles(small, QStringLiteral("profont"));
}

QByteArray runLengthPicture(int width, int height) {
    QImage line(width, 1, QImage::Format_ARGB32);
    line.fill(qRgba(200, 40, 40, 255));
    const QByteArray row = writeTga(line, true).sliced(18);
    QByteArray bytes = writeTga(line, true).first(18);
    bytes[14] = char(height & 0xff);
    bytes[15] = char(height >> 8);
    return bytes + row.repeated(height);
}

QByteArray iconLines(int count, const QByteArray& material) {
    QByteArray text = "entityDef player_marine {\n";
    for (int i = 0; i < count; ++i)
        text += "  \"icon " + QByteArray::number(i, 36).rightJustified(3, '0') + "\" \"" +
                material + "\"\n";
    return text + "}\n";
}

Entries hostile(Hostile kind) {
    Entries entries = wellFormedFonts();
    switch (kind) {
    case Hostile::OpenCommentMaterial:
        entries.append({QStringLiteral("def/player.def"), iconLines(1, "gfx/a")});
        entries.append(
            {QStringLiteral("materials/open.mtr"), "gfx/a { /*" + QByteArray(1 << 20, '*')});
        break;
    case Hostile::HugePictureBy8Lines:
    case Hostile::HugePictureBy256Lines:
        // 2.6 MB that would decode to 256 MiB.
        entries.append({QStringLiteral("def/player.def"),
                        iconLines(kind == Hostile::HugePictureBy8Lines ? 8 : 256, "gfx/huge")});
        entries.append({QStringLiteral("gfx/huge.tga"), runLengthPicture(8192, 8192)});
        break;
    case Hostile::TallFontAtPointOne: {
        // W 400 units tall at point size 1: 6912 canvas pixels at the
        // frag notice's scale.
        BlockFont font;
        FontMetrics metrics = font.metrics();
        metrics.pointSize = 1;
        metrics.glyphs['W'].height = 400;
        entries[0].second = writeFontdat(metrics);
        break;
    }
    case Hostile::ThreeLargePictures:
        // Each within a picture's cap; together over the load's.
        entries.append({QStringLiteral("def/player.def"),
                        "\"icon aaa\" \"gfx/a\"\n\"icon bbb\" \"gfx/b\"\n"
                        "\"icon ccc\" \"gfx/c\"\n"});
        for (const QString& name : {QStringLiteral("gfx/a.tga"), QStringLiteral("gfx/b.tga"),
                                    QStringLiteral("gfx/c.tga")})
            entries.append({name, runLengthPicture(4096, 3000)});
        break;
    case Hostile::GuideExpansion:
    case Hostile::GuideTemplates: {
        // 256 icons, each of a material made by a guide line.
        const bool expansion = kind == Hostile::GuideExpansion;
        QByteArray def;
        QByteArray lines;
        QByteArray guides;
        for (int i = 0; i < 256; ++i) {
            const QByteArray number = QByteArray::number(i).rightJustified(3, '0');
            def += "\"icon " + number + "\" \"gfx/bomb/" + number + "\"\n";
            lines += "guide gfx/bomb/" + number + (expansion ? " bomb( " : " t" + number + "( ") +
                     (expansion ? QByteArray(1000, 'x') : QByteArray("x, ").repeated(15) + "x") +
                     " )\n";
        }
        if (expansion) {
            // 65 KB of the parameter's name: 65 MB for each line's material.
            guides = "guide bomb( P ) { " + QByteArray(65'000, 'P') + " }\n";
        } else {
            // Names that match but for their last byte, over 60 KB of what
            // they almost match.
            for (int i = 0; i < 256; ++i) {
                guides += "guide t" + QByteArray::number(i).rightJustified(3, '0') + "( ";
                for (int parameter = 0; parameter < 16; ++parameter)
                    guides += (parameter > 0 ? ", " : "") + QByteArray(31 - parameter, 'a') + 'b';
                guides += " ) { " + QByteArray(60'000, 'a') + " }\n";
            }
        }
        entries.append({QStringLiteral("def/player.def"), def});
        entries.append({QStringLiteral("materials/bomb.mtr"), lines});
        entries.append({QStringLiteral("guides/bomb.guide"), guides});
        break;
    }
    }
    return entries;
}

QImage iconPicture(QSize size, QRgb colour) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const QRect block(size.width() / 4, size.height() / 4, size.width() - size.width() / 2,
                      size.height() - size.height() / 2);
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x)
            picture.setPixel(x, y, colour);
    }
    return picture;
}

namespace {

constexpr QRgb kWhite = qRgba(255, 255, 255, 255);

// A guide line of materials/hud.mtr: the material, its picture's name
// under gfx/guis/hud/icons/ and its fixed colour.
struct GuidedIcon {
    const char* key;
    const char* material; // as def/player.def names it
    const char* picture;
    const char* colour; // the template's red, green and blue
};
constexpr GuidedIcon kGuided[] = {
    {"w00", "gfx/guis/hud/icons/weapon_gauntlet_tinted", "weapon_gauntlet", "1, 1, 1"},
    {"w01", "gfx/guis/hud/icons/weapon_machinegun_tinted", "weapon_machinegun", "1, 1, 1"},
    {"w02", "gfx/guis/hud/icons/weapon_shotgun_tinted", "weapon_shotgun", "1, 1, 1"},
    {"w03", "gfx/guis/hud/icons/weapon_hyperblaster_tinted", "weapon_hyperblaster", "1, 1, 1"},
    {"w04", "gfx/guis/hud/icons/weapon_grenades_tinted", "weapon_grenades", "1, 1, 1"},
    {"w05", "gfx/guis/hud/icons/weapon_nailgun_tinted", "weapon_nailgun", "1, 1, 1"},
    {"w06", "gfx/guis/hud/icons/weapon_rockets_tinted", "weapon_rockets", "1, .2, 0"},
    {"w07", "gfx/guis/hud/icons/weapon_railgun_tinted", "weapon_railgun", "0, 1, 0"},
    {"w08", "gfx/guis/hud/icons/weapon_lightning_tinted", "weapon_lightning", "1, 1, 1"},
    {"w09", "gfx/guis/hud/icons/weapon_darkmatter_tinted", "weapon_darkmatter", "1, 1, 1"},
    // By their pictures' names, extension and all: the material is found
    // without it.
    {"dm0", "gfx/guis/hud/icons/kill_self.tga", "kill_self", "1, 1, 1"},
    {"dm1", "gfx/guis/hud/icons/kill_telefrag.tga", "kill_telefrag", "0, 1, .65"},
    {"qad", "gfx/guis/hud/icons/powerup_quad_tinted", "powerup_quad", "1, 1, 1"},
};

// Pictures without a material of their own, and the menus' icons.
struct PlainIcon {
    const char* key;
    const char* picture;
    int width;
    int height;
};
constexpr PlainIcon kScoreboardIcons[] = {
    {"fde", "gfx/guis/scoreboard/friend.tga", 16, 16},
    {"fdd", "gfx/guis/scoreboard/not_friend.tga", 16, 16},
    {"vce", "gfx/guis/scoreboard/voice_on.tga", 16, 16},
    {"vcd", "gfx/guis/scoreboard/voice_off.tga", 16, 16},
    {"flm", "gfx/guis/scoreboard/flag_marine.tga", 16, 16},
    {"fls", "gfx/guis/scoreboard/flag_strogg.tga", 16, 16},
    {"yrd", "gfx/guis/scoreboard/ready.tga", 16, 16},
    {"nrd", "gfx/guis/scoreboard/not_ready.tga", 16, 16},
};
constexpr PlainIcon kMainMenuIcons[] = {
    {"fve", "gfx/guis/mainmenu/favourite", 24, 12}, {"pse", "gfx/guis/mainmenu/password", 12, 12},
    {"dse", "gfx/guis/mainmenu/dedicated", 12, 12}, {"pbe", "gfx/guis/mainmenu/anticheat", 12, 12},
    {"rpe", "gfx/guis/mainmenu/ranked", 12, 12},    {"arr", "gfx/guis/mainmenu/arrow", 8, 16},
};
constexpr PlainIcon kScoreboardMenuIcons[] = {
    {"rgn", "gfx/guis/scoreboard/powerup_regen", 20, 20},
    {"grd", "gfx/guis/scoreboard/powerup_guard", 20, 20},
    {"dbl", "gfx/guis/scoreboard/powerup_doubler", 20, 20},
    {"sct", "gfx/guis/scoreboard/powerup_scout", 20, 20},
};

QString tga(const char* picture) {
    const QString name = QString::fromLatin1(picture);
    return name.endsWith(u".tga"_s) ? name : name + u".tga"_s;
}

QByteArray defineIcons(const QByteArray& window,
                       const QList<QPair<QByteArray, QByteArray>>& icons) {
    QByteArray text = "// " + window + "\nwindowDef Desktop\n{\n\trect 0, 0, 640, 480\n";
    for (const auto& [key, material] : icons)
        text += "\tdefineicon \"" + key + "\" \"" + material + "\"\n";
    return text + "\twindowDef " + window + "Body\n\t{\n\t\trect 8, 8, 100, 20\n\t}\n}\n";
}

} // namespace

GameShape shapedGame() {
    GameShape shape;

    // pak001.pk4: the fonts, deflated, their folders' entries after them.
    // They are the same every time: made once.
    static const ArchiveEntries kFonts = [] {
        ArchiveEntries entries;
        for (const QString& name : {u"lowpixel"_s, u"profont"_s}) {
            for (const int size : kPointSizes) {
                const BlockFont font = gameShapedFont(name, size);
                const QString base = u"fonts/english/%1_%2"_s.arg(name).arg(size);
                entries.append({base + u".fontdat"_s, font.fontdat()});
                // Pages of large cells run-length encoded, to keep them small.
                entries.append({base + u".tga"_s, font.tga(font.cell() > 32)});
            }
        }
        return entries;
    }();
    ArchiveEntries& fonts = shape.archives[u"pak001.pk4"_s];
    fonts = kFonts;
    fonts.append({u"fonts/english/"_s, {}});
    fonts.append({u"fonts/"_s, {}});
    fonts.append({u"default.cfg"_s, "// the game's defaults\nunbindall\nbind TAB \"_impulse19\"\n"
                                    "bind \"LEFTSHIFT\" \"_speed\"\nbind MOUSE1 \"_attack\"\n"
                                    "setu ui_name Player\nseta sys_lang english\n"});

    // pak002.pk4: definitions, materials, templates, menus and pictures,
    // some stored and some deflated, folders before and after their files.
    ArchiveEntries& data = shape.archives[u"pak002.pk4"_s];
    data.append({u"def/"_s, {}});
    QByteArray playerDef = "// the players\nentityDef player_marine {\n"
                           "\t\"inherit\"\t\"player_base\"\n"
                           "\t\"model\"\t\"model_player_marine\"\n";
    for (const GuidedIcon& icon : kGuided)
        playerDef += "\t\"icon " + QByteArray(icon.key) + "\"\t\"" + icon.material + "\"\n";
    playerDef += "\t\"icon w10\"\t\"gfx/guis/hud/icons/weapon_napalm_tinted\"\n";
    for (const PlainIcon& icon : kScoreboardIcons)
        playerDef += "\t\"icon " + QByteArray(icon.key) + "\"\t\"" + icon.picture + "\"\n";
    playerDef += "\t\"icon mfx\"\t\"gfx/mod/fixed_icon\"\n"
                 "\t\"icon mpr\"\t\"gfx/mod/parm_icon\"\n"
                 "\t\"icon mcl\"\t\"gfx/mod/colored_icon\"\n}\n";
    data.append({u"def/player.def"_s, playerDef});

    QByteArray hud = "// icons of the HUD and the kill feed\n\n";
    for (const GuidedIcon& icon : kGuided) {
        QString material = QString::fromLatin1(icon.material);
        material.remove(u".tga"_s);
        hud += "guide " + material.toLatin1() + " icon_shader_colored( " + icon.picture + ", " +
               icon.colour + " )\n";
    }
    hud += "guide gfx/guis/hud/icons/teammate_health icon_shader_colored( teammate_health, 1, 1, "
           "0 )\n"
           "guide gfx/guis/hud/icons/teammate_armor icon_shader_colored(teammate_armor,1,0,0)\n"
           "\n// not an icon\ngfx/guis/hud/crosshair\n{\n\t{\n\t\tblend blend\n"
           "\t\tmap gfx/guis/hud/crosshair.tga\n\t\tcolored\n\t}\n}\n";
    data.append({u"materials/hud.mtr"_s, hud, false});
    data.append({u"materials/mod_icons.mtr"_s,
                 "gfx/mod/fixed_icon\n{\n\tqer_editorimage gfx/mod/editor.tga\n\t{\n"
                 "\t\tblend blend\n\t\tmap gfx/mod/fixed_icon.tga\n"
                 "\t\tcolor 0.5, 0.25, 1, 0.75\n\t}\n}\n\n"
                 "gfx/mod/parm_icon\n{\n\t{\n\t\tblend blend\n\t\tmap gfx/mod/parm_icon.tga\n"
                 "\t\tred parm2\n\t\tgreen parm1 * 0.5\n\t\tblue parm0\n\t\talpha parm3\n\t}\n}\n\n"
                 "gfx/mod/colored_icon\n{\n\ttranslucent\n\t{\n\t\tblend blend\n\t\tcolored\n"
                 "\t\tmap gfx/mod/colored_icon\n\t}\n}\n"});
    data.append({u"materials/"_s, {}});
    data.append({u"guides/material.guide"_s,
                 "// templates of materials\n"
                 "guide icon_shader_colored( IconName, TintR, TintG, TintB )\n{\n"
                 "\tqer_editorimage gfx/guis/hud/icons/IconName.tga\n\t{\n\t\tblend blend\n"
                 "\t\tmap gfx/guis/hud/icons/IconName.tga\n\t\tred TintR\n\t\tgreen TintG\n"
                 "\t\tblue TintB\n\t\talpha parm3\n\t}\n}\n\n"
                 "guide plain_decal( Picture )\n{\n\tdecal_macro\n\t{\n\t\tblend blend\n"
                 "\t\tmap textures/decals/Picture\n\t}\n}\n",
                 false});
    data.append(
        {u"guis/mainmenu.gui"_s, defineIcons("mainmenu", {{"fve", kMainMenuIcons[0].picture},
                                                          {"pse", kMainMenuIcons[1].picture},
                                                          {"dse", kMainMenuIcons[2].picture},
                                                          {"pbe", kMainMenuIcons[3].picture},
                                                          {"rpe", kMainMenuIcons[4].picture},
                                                          {"arr", kMainMenuIcons[5].picture}})});
    data.append({u"guis/scoreboard.gui"_s,
                 defineIcons("scoreboard", {{"rgn", kScoreboardMenuIcons[0].picture},
                                            {"grd", kScoreboardMenuIcons[1].picture},
                                            {"dbl", kScoreboardMenuIcons[2].picture},
                                            {"sct", kScoreboardMenuIcons[3].picture}}),
                 false});
    data.append({u"guis/mphud.gui"_s,
                 defineIcons("mphud", {{"teh", "gfx/guis/hud/icons/teammate_health"},
                                       {"tea", "gfx/guis/hud/icons/teammate_armor"}})});
    data.append({u"guis/"_s, {}});
    data.append({u"guides/"_s, {}});
    for (const GuidedIcon& icon : kGuided) {
        const bool quad = QByteArrayView(icon.key) == "qad";
        data.append({u"gfx/guis/hud/icons/"_s + tga(icon.picture),
                     writeTga(iconPicture(quad ? QSize(64, 64) : QSize(32, 32),
                                          quad ? qRgba(0, 255, 255, 255) : kWhite)),
                     false});
    }
    for (const char* picture : {"teammate_health", "teammate_armor"})
        data.append({u"gfx/guis/hud/icons/"_s + tga(picture),
                     writeTga(iconPicture(QSize(32, 32), kWhite))});
    for (const PlainIcon& icon : kScoreboardIcons)
        data.append(
            {tga(icon.picture), writeTga(iconPicture(QSize(icon.width, icon.height), kWhite))});
    for (const PlainIcon& icon : kMainMenuIcons)
        data.append(
            {tga(icon.picture), writeTga(iconPicture(QSize(icon.width, icon.height), kWhite))});
    for (const PlainIcon& icon : kScoreboardMenuIcons)
        data.append({tga(icon.picture),
                     writeTga(iconPicture(QSize(icon.width, icon.height), kWhite), true)});
    for (const char* picture : {"fixed_icon", "parm_icon", "colored_icon"})
        data.append({u"gfx/mod/"_s + tga(picture), writeTga(iconPicture(QSize(16, 8), kWhite))});
    data.append({u"gfx/mod/editor.tga"_s, writeTga(iconPicture(QSize(4, 4), kWhite))});
    QImage characters(256, 256, QImage::Format_ARGB32);
    characters.fill(qRgba(255, 255, 255, 0));
    for (int cell = 0; cell < 256; ++cell) {
        // Each character a block of its cell, leaving a column and a row.
        for (int y = 1; y < 15; ++y) {
            for (int x = 1; x < 15; ++x)
                characters.setPixel(cell % 16 * 16 + x, cell / 16 * 16 + y, kWhite);
        }
    }
    data.append({u"gfx/2d/bigchars.tga"_s, writeTga(characters)});

    // pak003.pk4, later: a weapon added by a patch, its material of its own.
    ArchiveEntries& patch = shape.archives[u"pak003.pk4"_s];
    patch.append({u"materials/napalmgun.mtr"_s,
                  "// the napalm gun\n\nguide gfx/guis/hud/icons/weapon_napalm_tinted "
                  "icon_shader_colored( weapon_napalm, 1, .75, .25 )\n\n"
                  "models/weapons/napalmgun/napalmgun\n{\n\t{\n\t\tblend diffusemap\n"
                  "\t\tmap models/weapons/napalmgun/napalmgun_d.tga\n\t}\n}\n",
                  false});
    patch.append(
        {u"gfx/guis/hud/icons/weapon_napalm.tga"_s, writeTga(iconPicture(QSize(32, 32), kWhite))});
    patch.append({u"gfx/"_s, {}});

    // The player's config as the game writes it, beside the archives.
    shape.loose.append({u"Quake4Config.cfg"_s,
                        "unbindall\nbind \"LEFTALT\" \"_strafe\"\nbind \"RIGHTALT\" \"_strafe\"\n"
                        "bind \"LEFTCTRL\" \"_movedown\"\nbind \"RIGHTCTRL\" \"_movedown\"\n"
                        "bind \"LEFTSHIFT\" \"_speed\"\nbind \"RIGHTSHIFT\" \"_speed\"\n"
                        "bind \"TAB\" \"_impulse19\"\nbind \"F1\" \"vote yes\"\n"
                        "bind \"'\" \"clientMessageMode 1\"\nbind \"n\" \"seta ui_name Vex\"\n"
                        "seta gui_mediumFontLimit \"0.60\"\nseta gui_smallFontLimit \"0.30\"\n"
                        "seta sys_lang \"english\"\nseta ui_name \"Player\"\n"});
    return shape;
}

bool writeGame(const QString& folder, const GameShape& shape) {
    const QString q4base = folder + u"/q4base"_s;
    if (!QDir().mkpath(q4base))
        return false;
    for (const auto& [name, entries] : shape.archives) {
        if (!writeArchive(q4base + u'/' + name, entries))
            return false;
    }
    return writeLoose(q4base, shape.loose);
}

} // namespace hueloom::game_fonts::synthetic
