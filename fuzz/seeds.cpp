// Writes the fuzzers' seed corpus: a few small files per harness, made by the
// same fixtures the tests use (block fonts, synthetic pictures and archives,
// the tests' sample texts). Usage: fuzz_seeds <corpus folder>

#include "synthetic_game_p.h"

#include "game_fonts/writers_p.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace hueloom::game_fonts;

namespace {

bool write(const QString& root, const QString& harness, const QString& name,
           const QByteArray& bytes) {
    QDir().mkpath(root + u'/' + harness);
    QFile file(root + u'/' + harness + u'/' + name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QImage solid(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray greyTga() {
    // Type 3, 8 bits, 3 × 1, from the top.
    QByteArray bytes(18, '\0');
    bytes[2] = 3;
    bytes[12] = 3;
    bytes[14] = 1;
    bytes[16] = 8;
    bytes[17] = 0x20;
    return bytes + QByteArray("\x10\x40\x90", 3);
}

const QByteArray kPlayerDef = "entityDef player_marine {\n"
                              "  \"icon w10\"  \"gfx/icons/dmg\"\n"
                              "  \"icon qad\" \"gfx/icons/quad\"\n"
                              "  \"icon w13\" \"gfx/icons/sheet 4,4,2,3\"\n"
                              "  \"icon w14\" \"gfx/icons/nowhere\"\n"
                              "}\n";
const QByteArray kMaterial = "// icons\ngfx/icons/dmg\n{\n  {\n    blend blend\n    map "
                             "gfx/icons/dmg_picture.tga\n  }\n}\n";

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds <corpus folder>\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    const auto seed = [&](const QString& harness, const QString& name, const QByteArray& bytes) {
        ok = write(root, harness, name, bytes) && ok;
    };

    synthetic::BlockFont font;
    seed(u"fontdat"_s, u"block_12"_s, font.fontdat());
    synthetic::BlockFont wide;
    wide.pointSize = 48;
    wide.defaultWidth = 12;
    wide.widths = {{'W', 15}, {' ', 3}};
    seed(u"fontdat"_s, u"block_48"_s, wide.fontdat());

    const QImage sheet = solid(16, 16, qRgba(0, 0, 255, 255));
    seed(u"tga"_s, u"plain"_s, writeTga(solid(8, 4, qRgba(255, 0, 0, 255))));
    seed(u"tga"_s, u"run_length"_s, writeTga(sheet, true));
    seed(u"tga"_s, u"grey"_s, greyTga());
    // A few bytes claiming 8192 × 8192 pixels.
    QByteArray claim = writeTga(solid(1, 1, qRgba(0, 0, 0, 255)), true);
    claim[12] = 0;
    claim[13] = char(0x20);
    claim[14] = 0;
    claim[15] = char(0x20);
    seed(u"tga"_s, u"run_length_claim"_s, claim);

    seed(u"player_def"_s, u"icons"_s, kPlayerDef);
    seed(u"player_def"_s, u"one_icon"_s, "\"icon w10\" \"gfx/icons/quad\"\n");
    seed(u"materials"_s, u"icons"_s, kMaterial);
    seed(u"materials"_s, u"editor_image"_s,
         "/* two */ gfx/icons/quad { qer_editorimage gfx/icons/dmg_picture.tga\n"
         "{ map \"gfx/icons/dmg_picture\" } }\n");

    // The templates of the installation shaped like the game's, and a file
    // whose parameters' names run on inside longer words and whose comment
    // is left open.
    const synthetic::GameShape shaped = synthetic::shapedGame();
    for (const synthetic::ArchiveEntry& entry : shaped.archives.at(u"pak002.pk4"_s)) {
        if (entry.name == u"guides/material.guide"_s)
            seed(u"guides"_s, u"shaped"_s, entry.data);
    }
    seed(u"guides"_s, u"inside_words"_s,
         "guide many( a, b, c, d, e, f, g, h ) { { map gfx/icons/dmg red a*b green (c) "
         "blue parm0 * d alpha e } } /* left\nguide plain_decal( P ) { { map P colored } }\n");

    // The shapes of hostile mods that once took seconds each: a material file
    // of unclosed comments, and every icon line naming one picture.
    seed(u"materials"_s, u"unclosed_comments"_s, QByteArray("/* ").repeated(87381));
    QByteArray iconLines;
    for (int i = 0; i < 256; ++i)
        iconLines += "\"icon w" + QByteArray(1, char('a' + i / 16)) +
                     QByteArray(1, char('a' + i % 16)) + "\" \"gfx/icons/dmg\"\n";
    seed(u"player_def"_s, u"every_line_one_picture"_s, iconLines);

    seed(u"menu_icons"_s, u"defineicons"_s,
         "windowDef Desktop {\n  defineIcon \"arr\" \"gfx/guis/mainmenu/arrow_mtr\"\n"
         "  defineicon \"fve\"\t\"gfx/guis/mainmenu/arrow\"\n  defineicon \"bad\"\n}\n");
    seed(u"menu_icons"_s, u"outside"_s,
         "defineicon \"abs\" \"/etc/arrow\"\ndefineicon \"unc\" \"\\\\host\\share\\a\"\n"
         "defineicon \"up_\" \"../../arrow\"\n");

    seed(u"sys_lang"_s, u"quoted"_s, "seta sys_lang \"french\"\n");
    seed(u"sys_lang"_s, u"bare"_s, "bind n \"say hi\"\nseta sys_lang russian\n");

    seed(u"inside_path"_s, u"plain"_s, "gfx/icons/dmg_picture.tga");
    seed(u"inside_path"_s, u"outside"_s, "gfx\\..\\..\\C:/con.tga");

    // The archive: one font's metrics, a material, a definition and a picture.
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"pak000.pk4"_s);
        synthetic::Entries entries{
            {u"def/player.def"_s, kPlayerDef},
            {u"materials/icons.mtr"_s, kMaterial},
            {u"gfx/icons/dmg_picture.tga"_s, writeTga(solid(4, 4, qRgba(255, 0, 0, 255)))},
        };
        for (const bool deflate : {true, false}) {
            entries.append({u"fonts/english/lowpixel_12.fontdat"_s, font.fontdat()});
            ok = dir.isValid() && synthetic::writeArchive(path, entries, deflate) && ok;
            QFile archive(path);
            ok = archive.open(QIODevice::ReadOnly) && ok;
            seed(u"archive"_s, deflate ? u"deflated"_s : u"stored"_s, archive.readAll());
            entries.removeLast();
        }
    }

    seed(u"library_folders"_s, u"older"_s,
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1616411999\"\n"
         "\t\"1\"\t\t\"/mnt/games/SteamLibrary\"\n}\n");
    seed(
        u"library_folders"_s, u"newer"_s,
        "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/player/.local/share/Steam\"\n"
        "\t\t\"apps\"\n\t\t{\n\t\t\t\"2210\"\t\t\"519430104\"\n\t\t}\n\t}\n"
        "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\Steam \\\"Library\\\"\"\n\t}\n}\n");

    seed(u"caret_codes"_s, u"colours"_s, "^1Vex^7tor");
    seed(u"caret_codes"_s, u"every_code"_s, "^+a^-b^c900c^iw01^n3^2d^re^:f^");
    seed(u"caret_codes"_s, u"high_bytes"_s, QByteArray("\xa9Vex\x80^c1\x00^2", 11));

    // The first byte is the key's length.
    seed(u"console"_s, u"plain"_s, "\x01n^1Vex^7tor");
    seed(u"console"_s, u"split"_s,
         "\x02"
         "F5Vex;tor it's \"q\"");
    seed(u"console"_s, u"hex_key"_s,
         "\x04"
         "0x6e^c999a//b");

    seed(u"keys"_s, u"letter"_s, "n");
    seed(u"keys"_s, u"named"_s, "KP_ENTER");
    seed(u"keys"_s, u"hex"_s, "0x7e");
    seed(u"keys"_s, u"numbered"_s, "F12");

    // The first byte picks the key.
    seed(u"config_lines"_s, u"binds"_s,
         QByteArray(1, '\0') +
             "unbindall\nbind n \"seta ui_name '^1Vex'\"\nbind \"F5\" \"say hi; kill\"\n");
    seed(u"config_lines"_s, u"comments"_s,
         "\x02// bind n x\nseta sys_lang \"english\" ; bind F5 \"vote yes\"\r\n");
    return ok ? 0 : 1;
}
