#pragma once

// "Game folder:": the installation the preview's places are drawn with. It
// lists the installations the program's search finds, as they arrive, the
// folders the player named, and "Other folder…", which asks for one. The
// first installation that can be drawn with is chosen until the player
// chooses; a find that arrives later never moves a choice. Nothing is kept
// between runs.

#include <QComboBox>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>

#include <functional>

namespace hueloom::ingame_preview {

// An installation the search found.
struct FoundFolder {
    QString label;  // "Quake 4 (Steam)"
    QString folder; // the game folder
    // Why the places cannot be drawn with it; empty when they can.
    QString unusable;
};

// Asks the player for a folder; empty when the player cancels.
using FolderDialog = std::function<QString(QWidget* parent)>;

class GameFolderList : public QComboBox {
    Q_OBJECT
public:
    explicit GameFolderList(QWidget* parent = nullptr);

    void setFolderDialog(FolderDialog dialog) { m_dialog = std::move(dialog); }

    // Everything found so far, in the search's order, and whether it is
    // still looking. A list only ever grows.
    void setFound(const QList<FoundFolder>& found, bool searching);

    // A folder the player named (a q4base or the folder above it): listed
    // and chosen, whether or not it holds the game, so that what was wrong
    // with it shows.
    void chooseNamed(const QString& folder);

    // The folder the places are drawn with; empty while there is none.
    QString chosenFolder() const;
    // Why there is no folder to draw with, for the status line.
    QString noFolderReason() const;

signals:
    // The folder to draw with now; empty for none.
    void folderChosen(const QString& folder);
    // The folder the player named holds no game; the choice stays.
    void refused(const QString& reason);

private:
    enum class Kind { Found, Status, Named, Other };
    int countOf(Kind kind) const;
    Kind kindAt(int index) const;
    void takeActivated(int index);
    void askForFolder();
    void choose(int index, bool byPlayer);
    void showStatus();

    FolderDialog m_dialog;
    // The entry drawn with, and whether the player picked it.
    QPersistentModelIndex m_chosen;
    bool m_playerChose = false;
    bool m_searching = false;
};

} // namespace hueloom::ingame_preview
