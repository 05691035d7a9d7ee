#include "game_folder_list.h"

#include "game_folders/game_folder.h"

#include <QAbstractItemView>
#include <QDir>
#include <QStandardItemModel>

namespace hueloom::ingame_preview {

namespace {

using namespace Qt::StringLiterals;

constexpr int kKindRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

QString entryText(const QString& label, const QString& folder) {
    return u"%1 — %2"_s.arg(label, QDir::toNativeSeparators(folder));
}

} // namespace

GameFolderList::GameFolderList(QWidget* parent)
    : QComboBox(parent) {
    setObjectName(u"gameFolder"_s);
    setAccessibleName(u"Game folder"_s);
    setToolTip(u"The installation whose fonts and icons draw the places"_s);
    // Folders can be long: the list keeps to the window's width, its
    // entries show whole when it opens.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    view()->setAccessibleName(u"Installations to draw with"_s);
    addItem(u"Other folder…"_s);
    setItemData(0, int(Kind::Other), kKindRole);
    showStatus();
    connect(this, &QComboBox::activated, this, &GameFolderList::takeActivated);
}

int GameFolderList::countOf(Kind kind) const {
    int found = 0;
    for (int i = 0; i < count(); ++i)
        found += kindAt(i) == kind ? 1 : 0;
    return found;
}

GameFolderList::Kind GameFolderList::kindAt(int index) const {
    return Kind(itemData(index, kKindRole).toInt());
}

void GameFolderList::setFound(const QList<FoundFolder>& found, bool searching) {
    m_searching = searching;
    auto* items = qobject_cast<QStandardItemModel*>(model());
    // Listed entries keep their places; new ones go after them.
    for (qsizetype i = countOf(Kind::Found); i < found.size(); ++i) {
        const FoundFolder& folder = found.at(i);
        const int at = int(i);
        QString text = entryText(folder.label, folder.folder);
        if (!folder.unusable.isEmpty())
            text += u": "_s + folder.unusable;
        insertItem(at, text);
        setItemData(at, int(Kind::Found), kKindRole);
        setItemData(at, folder.folder, kFolderRole);
        setItemData(at, text, Qt::ToolTipRole);
        if (!folder.unusable.isEmpty())
            items->item(at)->setEnabled(false);
    }
    showStatus();
    if (!m_playerChose && chosenFolder().isEmpty()) {
        for (int i = 0; i < count(); ++i) {
            if (kindAt(i) == Kind::Found && items->item(i)->isEnabled()) {
                choose(i, false);
                return;
            }
        }
        // Still nothing to draw with: the status line says why anew.
        emit folderChosen({});
    }
}

void GameFolderList::chooseNamed(const QString& folder) {
    const int at = count() - 1; // before "Other folder…"
    insertItem(at, entryText(u"Your folder"_s, folder));
    setItemData(at, int(Kind::Named), kKindRole);
    setItemData(at, folder, kFolderRole);
    choose(at, true);
}

QString GameFolderList::chosenFolder() const {
    const int at = m_chosen.isValid() ? m_chosen.row() : -1;
    return at >= 0 ? itemData(at, kFolderRole).toString() : QString();
}

QString GameFolderList::noFolderReason() const {
    if (m_searching)
        return u"looking for the game's installations…"_s;
    if (countOf(Kind::Found) > 0)
        return u"no installation found holds the game's archives; choose one under "
               u"Game folder with Other folder…"_s;
    return u"no installation of the game found; choose one under Game folder with Other "
           u"folder…"_s;
}

void GameFolderList::takeActivated(int index) {
    if (kindAt(index) == Kind::Other)
        askForFolder();
    else if (kindAt(index) != Kind::Status)
        choose(index, true);
}

void GameFolderList::askForFolder() {
    // Until a folder is named, the list shows what is chosen.
    showStatus();
    if (!m_dialog)
        return;
    const QString named = m_dialog(window());
    if (named.isEmpty())
        return;
    const game_folders::GameFolder checked = game_folders::findGameFolder(named);
    if (!checked.isTheGame()) {
        emit refused(checked.problem + u'.');
        return;
    }
    const QString game = QDir::cleanPath(checked.folder);
    // A folder already listed is chosen where it is.
    auto* items = qobject_cast<QStandardItemModel*>(model());
    for (int i = 0; i < count(); ++i) {
        const QString listed = itemData(i, kFolderRole).toString();
        if (!listed.isEmpty() && QDir::cleanPath(listed) == game && items->item(i)->isEnabled()) {
            choose(i, true);
            return;
        }
    }
    chooseNamed(game);
}

void GameFolderList::choose(int index, bool byPlayer) {
    m_chosen = QPersistentModelIndex(model()->index(index, 0));
    m_playerChose = m_playerChose || byPlayer;
    showStatus();
    emit folderChosen(chosenFolder());
}

// The entry that says the search is still looking, or that it found
// nothing; shown while nothing is chosen.
void GameFolderList::showStatus() {
    QString text;
    if (m_searching)
        text = u"Looking for the game…"_s;
    else if (!m_chosen.isValid())
        text =
            countOf(Kind::Found) == 0 ? u"No installation found"_s : u"None found holds the game"_s;
    int at = -1;
    for (int i = 0; i < count(); ++i) {
        if (kindAt(i) == Kind::Status)
            at = i;
    }
    if (text.isEmpty() && at >= 0) {
        removeItem(at);
    } else if (!text.isEmpty() && at < 0) {
        at = countOf(Kind::Found);
        insertItem(at, text);
        setItemData(at, int(Kind::Status), kKindRole);
        qobject_cast<QStandardItemModel*>(model())->item(at)->setEnabled(false);
    } else if (at >= 0) {
        setItemText(at, text);
    }
    if (m_chosen.isValid()) {
        setCurrentIndex(m_chosen.row());
    } else {
        for (int i = 0; i < count(); ++i) {
            if (kindAt(i) == Kind::Status)
                setCurrentIndex(i);
        }
    }
}

} // namespace hueloom::ingame_preview
