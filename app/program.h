#pragma once

// The program: one shared instance per window kind, each created the first
// time anything refers to it and never replaced, the links that let the
// windows reach one another, and the one model of the name they share.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <stop_token>

namespace hueloom::main_window {
class FrmHueloom;
}
namespace hueloom::custom_colours {
class FrmCustomColors;
}
namespace hueloom::config_tools {
class FrmCopy;
class FrmBackup;
} // namespace hueloom::config_tools
namespace hueloom::ingame_preview {
class PlaceFonts;
class PreviewWindow;
} // namespace hueloom::ingame_preview
namespace hueloom::game_folders {
class InstallationSearch;
}
namespace hueloom::game_text {
class NameModel;
}

namespace hueloom::app {

// What the program is started with besides its windows.
struct ProgramSetup {
    // The program's search for the game's installations; the preview lists
    // what it finds. None in tests that need no game.
    game_folders::InstallationSearch* search = nullptr;
    // --game DIR: the installation the preview draws with.
    QString gameFolder = {};
    // Asks the player for a game folder ("Other folder…"); a folder
    // dialog when none is given.
    std::function<QString(QWidget* parent)> folderDialog = {};
    // Reads the fonts of the installation the preview draws with, on its
    // loading thread; the installation's own files when none is given.
    std::function<std::shared_ptr<const ingame_preview::PlaceFonts>(const QString& folder,
                                                                    std::stop_token stop)>
        readFonts = {};
};

class Program {
public:
    explicit Program(ProgramSetup setup = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the start-up window.
    void start();

    main_window::FrmHueloom& frmHueloom();
    custom_colours::FrmCustomColors& frmCustomColors();
    config_tools::FrmCopy& frmCopy();
    config_tools::FrmBackup& frmBackup();
    ingame_preview::PreviewWindow& preview();
    // The name the windows share: the main window writes it, the preview
    // reads it.
    game_text::NameModel& nameModel() { return *m_name; }

    // Opens the in-game preview beside the main window, leaving the focus
    // where it is.
    void showPreview();

private:
    // Lists what the search has found in the preview's game folders.
    void showFinds();

    ProgramSetup m_setup;
    QPointer<game_folders::InstallationSearch> m_search;
    // Goes after every window that reads or writes it.
    std::unique_ptr<game_text::NameModel> m_name;
    // The destructor resets these itself, the windows that hold links into
    // the main window first. Members left to the compiler are destroyed in
    // the reverse of their order here, so the main window, declared first,
    // would still go last.
    std::unique_ptr<main_window::FrmHueloom> m_frmHueloom;
    std::unique_ptr<custom_colours::FrmCustomColors> m_frmCustomColors;
    std::unique_ptr<config_tools::FrmCopy> m_frmCopy;
    std::unique_ptr<config_tools::FrmBackup> m_frmBackup;
    std::unique_ptr<ingame_preview::PreviewWindow> m_preview;
    // The main window as it was open when it last sent the player to the
    // copy window; null once that window has closed.
    QPointer<QWidget> m_copyRequestedFrom;
};

// Title of the program's message boxes and its name towards the desktop. The
// id is set once, in the root CMakeLists.txt, which also names the installed
// desktop file, icon and metainfo after it.
inline constexpr auto kApplicationTitle = "Hueloom";
inline constexpr auto kApplicationId = HUELOOM_APPLICATION_ID;

// The program's name and version, for the command line; before anything else.
void describeApplication();

// Call first, before the application object: starts the font system, which
// the windows need and Qt's own start does not, on a thread of its own.
void prepareProgramRuntime();

// Sets up the forms runtime for this program: title, icon, font, and the
// main window's pictures read ahead.
void initialiseProgramRuntime();

} // namespace hueloom::app
