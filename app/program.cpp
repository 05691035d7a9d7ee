#include "program.h"

#include "config_tools/frm_backup.h"
#include "config_tools/frm_copy.h"
#include "custom_colours/frm_custom_colors.h"
#include "forms/runtime.h"
#include "game_folders/search.h"
#include "game_text/name_model.h"
#include "ingame_preview/game_folder_list.h"
#include "ingame_preview/preview_window.h"
#include "main_window/frm_hueloom.h"
#include "main_window/main_window_design.h"
#include "resources/pictures.h"

#include <QCoreApplication>
#include <QFileDialog>

#include <algorithm>

namespace hueloom::app {

Program::Program(ProgramSetup setup)
    : m_setup(std::move(setup))
    , m_search(m_setup.search)
    , m_name(std::make_unique<game_text::NameModel>()) {
    if (!m_setup.folderDialog) {
        m_setup.folderDialog = [](QWidget* parent) {
            return QFileDialog::getExistingDirectory(
                parent, QStringLiteral("The game's folder, or its q4base"));
        };
    }
    forms::setKeyInEveryWindow(Qt::Key_F2, [this] { showPreview(); });
}

Program::~Program() {
    forms::setKeyInEveryWindow(Qt::Key_F2, {});
    // Child windows first: they hold links into the main window.
    m_preview.reset();
    m_frmBackup.reset();
    m_frmCopy.reset();
    m_frmCustomColors.reset();
    m_frmHueloom.reset();
}

void Program::start() {
    frmHueloom().form().show();
}

main_window::FrmHueloom& Program::frmHueloom() {
    if (!m_frmHueloom) {
        m_frmHueloom = std::make_unique<main_window::FrmHueloom>(
            main_window::MainWindowLinks{
                .showCustomColours = [this] { frmCustomColors().form().show(); },
                .showCopy =
                    [this] {
                        m_copyRequestedFrom = frmHueloom().form().window();
                        frmCopy().form().show();
                    },
                .showBackup = [this] { frmBackup().form().show(); },
                .showPreview = [this] { showPreview(); },
            },
            *m_name);
    }
    return *m_frmHueloom;
}

custom_colours::FrmCustomColors& Program::frmCustomColors() {
    if (!m_frmCustomColors) {
        m_frmCustomColors = std::make_unique<custom_colours::FrmCustomColors>(
            [this](const QString& code) { frmHueloom().AppendNameCode(code); });
    }
    return *m_frmCustomColors;
}

config_tools::FrmCopy& Program::frmCopy() {
    if (!m_frmCopy) {
        m_frmCopy = std::make_unique<config_tools::FrmCopy>([this] {
            main_window::FrmHueloom& main = frmHueloom();
            return config_tools::PreviewAtChoice{
                .text = main.previewText(),
                .sameOpening = main.form().window() == m_copyRequestedFrom,
            };
        });
    }
    return *m_frmCopy;
}

config_tools::FrmBackup& Program::frmBackup() {
    if (!m_frmBackup)
        m_frmBackup = std::make_unique<config_tools::FrmBackup>();
    return *m_frmBackup;
}

ingame_preview::PreviewWindow& Program::preview() {
    if (!m_preview) {
        m_preview = std::make_unique<ingame_preview::PreviewWindow>(*m_name);
        ingame_preview::GameFolderList* folders = m_preview->gameFolders();
        folders->setFolderDialog(m_setup.folderDialog);
        if (m_setup.readFonts)
            m_preview->setFontReader(m_setup.readFonts);
        if (m_search) {
            QObject::connect(m_search, &game_folders::InstallationSearch::installationsFound,
                             folders, [this] { showFinds(); });
            QObject::connect(m_search, &game_folders::InstallationSearch::searchEnded, folders,
                             [this] { showFinds(); });
        }
        if (!m_setup.gameFolder.isEmpty())
            folders->chooseNamed(m_setup.gameFolder);
        showFinds();
    }
    return *m_preview;
}

void Program::showPreview() {
    // A search that found nothing to draw with asks again the places that
    // have not answered, as a browser window does.
    const auto holdsTheGame = [](const game_folders::Installation& found) {
        return found.archives;
    };
    if (m_search && std::ranges::none_of(m_search->installations(), holdsTheGame)) {
        m_search->start();
        if (m_preview)
            showFinds();
    }
    const QWidget* main = frmHueloom().form().window();
    preview().showBeside(main ? main->frameGeometry() : QRect(), frmHueloom().typingBoxes());
}

void Program::showFinds() {
    QList<ingame_preview::FoundFolder> found;
    if (m_search) {
        for (const game_folders::Installation& installation : m_search->installations()) {
            found.append({installation.label, installation.folder,
                          installation.archives
                              ? QString()
                              : QStringLiteral("no game archives (.pk4), settings only")});
        }
    }
    m_preview->gameFolders()->setFound(found, m_search && m_search->isSearching());
}

void describeApplication() {
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QCoreApplication::setApplicationVersion(QStringLiteral(HUELOOM_VERSION));
}

void prepareProgramRuntime() {
    forms::startFontSystem();
}

void initialiseProgramRuntime() {
    forms::initialiseRuntime({.applicationTitle = QString::fromLatin1(kApplicationTitle),
                              .iconPictures = resources::programIconPaths(),
                              .desktopFileName = QString::fromLatin1(kApplicationId),
                              .firstWindow = &main_window::mainWindowDesign()});
}

} // namespace hueloom::app
