// The whole program typed into as a player types: with the in-game preview
// open, generated names go into the name box, key by key where the keyboard
// has the characters and pasted where it has not, in every state the
// game's installation can be in. After each name the program is alive, the
// preview and its rows show that name, and Exit ends the program with
// status 0. The names come from a seed, printed with any failure;
// HUELOOM_TYPING_SEED=N repeats a run.

#include "manual_clock.h"
#include "program_fixture.h"
#include "synthetic_game_p.h"

#include "game_folders/game_places.h"
#include "game_folders/search.h"
#include "game_text/encoded_name.h"
#include "game_text/name_model.h"
#include "ingame_preview/game_folder_list.h"
#include "ingame_preview/place_rows.h"
#include "ingame_preview/preview_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using hueloom::ingame_preview::GameFolderList;
using hueloom::ingame_preview::PlaceFonts;
using hueloom::ingame_preview::PlaceRows;

namespace {

enum class State {
    NoneFound,     // the search found nothing
    Searching,     // the search's one look never answers
    Found,         // the search found a game, drawn in its fonts
    Hostile,       // the folder named loads forever
    SwitchFolders, // another folder between names
};

// Pieces names are made of: every kind of code, whole and cut short, icons
// the game has and has not, characters the keyboard cannot type and the
// game's code page cannot hold.
const QStringList kCodes{
    u"^0"_s,    u"^1"_s,    u"^7"_s,     u"^9"_s,    u"^:"_s,    u"^r"_s,    u"^R"_s,
    u"^+"_s,    u"^-"_s,    u"^c950"_s,  u"^c9x!"_s, u"^C123"_s, u"^iw06"_s, u"^Iw00"_s,
    u"^iw10"_s, u"^iqad"_s, u"^iarr"_s,  u"^iabc"_s, u"^IW06"_s, u"^iW06"_s, u"^i\u00e9\u00ff!"_s,
    u"^n3"_s,   u"^n0"_s,   u"^n9^n2"_s, u"^N5"_s,   u"^^"_s,    u"^"_s,     u"^c1"_s,
    u"^i"_s,    u"^iw"_s,   u"^n"_s,     u"^x"_s,
};
const QStringList kPasted{
    u"\t"_s,         u"\u00e9"_s, u"\u00ff"_s,           u"\u20ac"_s, u"\u0081"_s,
    u"\U0001F600"_s, u"\u4e2d"_s, QString(QChar(u'\0')), u"\u00a0"_s,
};
const QString kTyped = u"abcXYZ019 ;'\"%_-.,!?"_s;

// A piece of a name and how it gets into the box.
struct Piece {
    QString text;
    bool typed; // key by key; else pasted
};

QList<Piece> generatedName(QRandomGenerator& random) {
    QList<Piece> pieces;
    // Now and then a long name, pasted whole.
    if (random.bounded(8) == 0) {
        QString longName;
        const int length = 300 + random.bounded(900);
        while (longName.size() < length) {
            longName += kCodes.at(random.bounded(kCodes.size()));
            for (int i = random.bounded(6); i > 0; --i)
                longName += kTyped.at(random.bounded(kTyped.size()));
        }
        return {{longName, false}};
    }
    for (int count = 1 + random.bounded(6); count > 0; --count) {
        switch (random.bounded(3)) {
        case 0:
            pieces.append({kCodes.at(random.bounded(kCodes.size())), true});
            break;
        case 1: {
            QString letters;
            for (int i = 1 + random.bounded(4); i > 0; --i)
                letters += kTyped.at(random.bounded(kTyped.size()));
            pieces.append({letters, true});
            break;
        }
        default:
            pieces.append({kPasted.at(random.bounded(kPasted.size())), false});
            break;
        }
    }
    return pieces;
}

quint32 seedOfTheRun() {
    bool given = false;
    const quint32 seed = qEnvironmentVariable("HUELOOM_TYPING_SEED").toUInt(&given);
    return given ? seed : QRandomGenerator::global()->generate();
}

// A game folder whose q4base holds an archive of block fonts.
bool installGame(const QString& gameFolder) {
    using namespace hueloom::game_fonts::synthetic;
    const QString q4base = gameFolder + u"/q4base"_s;
    return QDir().mkpath(q4base) &&
           writeArchive(q4base + u"/pak001.pk4"_s,
                        fontFiles(BlockFont{}) + fontFiles(BlockFont{}, u"profont"_s));
}

} // namespace

class tst_PreviewTyping : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void everyNameShowsInEveryInstallationState_data();
    void everyNameShowsInEveryInstallationState();

private:
    QWidget* mainWindow() const { return m_fixture->mainWindow(); }
    QLineEdit* nameBox() const {
        return ProgramFixture::control<QLineEdit>(mainWindow(), u"txtNamebox"_s);
    }
    hueloom::ingame_preview::PreviewWindow& preview() const {
        return m_fixture->program->preview();
    }
    PlaceRows* rows() const {
        return ProgramFixture::control<PlaceRows>(&preview(), u"placeRows"_s);
    }
    void typeName(const QList<Piece>& pieces);
    // What a failure says first: how to see it again.
    QString context(const QString& name) const;
    bool previewShows(const QString& name, QString* why) const;
    void switchFolder(QRandomGenerator& random);

    quint32 m_seed = 0;
    QTemporaryDir m_dir;
    QString m_dialogAnswer;
    // Before the program, which it outlives; the search's looks may wait.
    std::promise<void> m_answerLooks;
    ManualClock m_clock;
    std::unique_ptr<hueloom::game_folders::InstallationSearch> m_search;
    std::optional<ProgramFixture> m_fixture;
};

void tst_PreviewTyping::initTestCase() {
    hueloom::app::initialiseProgramRuntime();
    m_seed = seedOfTheRun();
    QVERIFY(m_dir.isValid());
    QVERIFY(installGame(m_dir.filePath(u"found/.quake4"_s)));
    QVERIFY(installGame(m_dir.filePath(u"other"_s)));
    QVERIFY(QDir().mkpath(m_dir.filePath(u"settings/q4base"_s)));
    QVERIFY(QDir().mkpath(m_dir.filePath(u"empty"_s)));
    QVERIFY(QDir().mkpath(m_dir.filePath(u"hostile/q4base"_s)));
}

void tst_PreviewTyping::cleanup() {
    m_fixture.reset();
    // A look held for the state that keeps the search running ends now.
    m_answerLooks.set_value();
    m_search.reset();
    m_answerLooks = {};
}

QString tst_PreviewTyping::context(const QString& name) const {
    QString shown = name.left(80);
    shown.replace(QChar(u'\0'), u"\\0"_s);
    return u"HUELOOM_TYPING_SEED=%1, the name \u201C%2\u201D (%3 characters): "_s.arg(m_seed)
        .arg(shown)
        .arg(name.size());
}

void tst_PreviewTyping::typeName(const QList<Piece>& pieces) {
    QLineEdit* box = nameBox();
    // As a player starts again: select everything, take it away.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    for (const Piece& piece : pieces) {
        if (!piece.typed) {
            box->insert(piece.text); // as a paste does
            continue;
        }
        // What the keyboard has is typed; the rest comes as a paste.
        for (const QChar character : piece.text) {
            if (character.unicode() >= 0x20 && character.unicode() < 0x7f)
                QTest::keyClick(box, char(character.unicode()));
            else
                box->insert(character);
        }
    }
}

// The counts and the drawn name follow the name, and every row is the
// place drawn for it with the fonts the rows hold now.
bool tst_PreviewTyping::previewShows(const QString& name, QString* why) const {
    const hueloom::game_text::EncodedName encoded(name);
    const QString counts = ProgramFixture::control<QLabel>(&preview(), u"counts"_s)->text();
    const QString expected =
        u"%1 characters show in the game; the name takes %2 "_s.arg(encoded.visibleLength())
            .arg(encoded.size());
    if (!counts.startsWith(expected)) {
        *why = u"the counts say \u201C%1\u201D"_s.arg(counts);
        return false;
    }
    PlaceRows* places = rows();
    const int scale =
        ProgramFixture::control<QComboBox>(places, u"placeScale"_s)->currentIndex() + 1;
    for (const hueloom::ingame_preview::Place place : hueloom::ingame_preview::kAllPlaces) {
        const QString key = hueloom::ingame_preview::placeKey(place);
        const auto* row = ProgramFixture::control<QLabel>(places, u"place_"_s + key);
        const QImage shown = row->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn =
            hueloom::ingame_preview::renderPlaceArea(encoded.bytes(), place, scale, places->fonts())
                .image.convertToFormat(QImage::Format_ARGB32);
        if (shown != drawn) {
            *why = u"the row %1 shows another name"_s.arg(key);
            return false;
        }
    }
    return true;
}

// As a player does from the keyboard: from the list's first entry some
// entries down; "Other folder…" asks the dialog, which answers a folder
// with the game, one without, or nothing.
void tst_PreviewTyping::switchFolder(QRandomGenerator& random) {
    GameFolderList* list = preview().gameFolders();
    const QStringList answers{QString(), m_dir.filePath(u"other"_s), m_dir.filePath(u"settings"_s),
                              m_dir.filePath(u"empty"_s), m_dir.filePath(u"hostile/q4base"_s)};
    m_dialogAnswer = answers.at(random.bounded(answers.size()));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int down = random.bounded(list->count()); down > 0; --down)
        QTest::keyClick(list, Qt::Key_Down);
}

void tst_PreviewTyping::everyNameShowsInEveryInstallationState_data() {
    QTest::addColumn<int>("stateNumber");
    QTest::addColumn<int>("names");
    QTest::newRow("none found") << int(State::NoneFound) << 24;
    QTest::newRow("the search still running") << int(State::Searching) << 24;
    QTest::newRow("one found") << int(State::Found) << 24;
    QTest::newRow("a hostile one chosen") << int(State::Hostile) << 24;
    QTest::newRow("switching folders between names") << int(State::SwitchFolders) << 24;
}

void tst_PreviewTyping::everyNameShowsInEveryInstallationState() {
    QFETCH(int, stateNumber);
    QFETCH(int, names);
    const auto state = State(stateNumber);
    const QString home = m_dir.filePath(state == State::NoneFound ? u"nobody"_s : u"found"_s);
    const QString native = hueloom::game_folders::nativePlace({home, {}}).folder;
    std::shared_future<void> answer = m_answerLooks.get_future().share();
    hueloom::game_folders::Probe probe = hueloom::game_folders::probeFileSystem;
    if (state == State::Searching) {
        // The game's folder is looked at and never answers until the end.
        probe = [=](const hueloom::game_folders::Look& look) {
            if (look.path == native)
                answer.wait();
            return hueloom::game_folders::probeFileSystem(look);
        };
    }
    m_search = std::make_unique<hueloom::game_folders::InstallationSearch>(
        hueloom::game_folders::SearchSetup{
            .environment = {home, {}}, .probe = probe, .clock = &m_clock});
    const QString hostile = QDir::cleanPath(m_dir.filePath(u"hostile"_s));
    hueloom::app::ProgramSetup setup{
        .search = m_search.get(),
        .folderDialog = [this](QWidget*) { return m_dialogAnswer; },
        // The hostile installation's reading never ends, stop or not.
        .readFonts = [hostile](const QString& folder,
                               std::stop_token stop) -> std::shared_ptr<const PlaceFonts> {
            if (QDir::cleanPath(folder) == hostile) {
                for (;;)
                    std::this_thread::sleep_for(std::chrono::hours(1));
            }
            return hueloom::ingame_preview::loadPlaceFonts(folder, std::move(stop));
        },
    };
    if (state == State::Hostile || state == State::SwitchFolders)
        setup.gameFolder = hostile;
    m_search->start();
    m_fixture.emplace(std::move(setup));
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    m_fixture->program->showPreview();
    QVERIFY(QTest::qWaitForWindowExposed(&preview()));
    // Each state as the player sees it.
    GameFolderList* list = preview().gameFolders();
    switch (state) {
    case State::NoneFound:
        QTRY_COMPARE(list->currentText(), u"No installation found"_s);
        break;
    case State::Searching:
        QCOMPARE(list->currentText(), u"Looking for the game…"_s);
        break;
    case State::Found:
        QTRY_VERIFY2(!rows()->fonts().isStandIn(), qPrintable(rows()->status()));
        break;
    case State::Hostile:
    case State::SwitchFolders:
        QCOMPARE(list->chosenFolder(), hostile);
        QCOMPARE(rows()->status(), u"Reading the game's fonts…"_s);
        break;
    }

    QRandomGenerator random(m_seed);
    for (int n = 0; n < names; ++n) {
        const QList<Piece> pieces = generatedName(random);
        QString name;
        for (const Piece& piece : pieces)
            name += piece.text;
        if (state == State::SwitchFolders)
            switchFolder(random);
        typeName(pieces);
        QCoreApplication::processEvents();
        QVERIFY2(
            nameBox()->text() == name,
            qPrintable(context(name) + u"the box holds \u201C%1\u201D"_s.arg(nameBox()->text())));
        QVERIFY2(m_fixture->program->nameModel().text() == name,
                 qPrintable(context(name) + u"the model holds another name"_s));
        QString why;
        QVERIFY2(previewShows(name, &why), qPrintable(context(name) + why));
    }

    // Exit ends the program's event loop with status 0.
    QWidget* exit = ProgramFixture::control(mainWindow(), u"cmdExit"_s);
    QTimer::singleShot(0, exit, [exit] { QTest::mouseClick(exit, Qt::LeftButton); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!m_fixture->program->frmHueloom().form().isOpen());
}

QTEST_MAIN(tst_PreviewTyping)
#include "tst_preview_typing.moc"
