#pragma once

// "In-game Preview": the main window's name as the game will draw it, as
// the console shows it, what the game makes of the bind, and a gradient
// tool that recolours the name's letters. It follows the main window's
// boxes as they change and never takes part in their rules.

#include "game_text/encoded_name.h"

#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace hueloom::ingame_preview {

class FindingList;
class GameFolderList;
class LevelPicker;
class NameView;
class PlaceRows;
class WrapLabel;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    // What the main window's name and key boxes hold now: the name as the
    // main window encoded it once for every rule, or nullptr while the main
    // window is closed.
    void setTexts(const game_text::EncodedName* name, const QString& key);

    // Shows the window beside the frame (the main window's) and leaves the
    // keyboard focus where it is. The window is at most 640 pixels wide,
    // and no wider than the room beside the frame; with too little room on
    // either side it opens below or above the frame, and with none there
    // beside `keep` (the boxes the player types in), over the frame's edge.
    // It never covers `keep`, and it is always whole on the screen.
    void showBeside(const QRect& frame, const QRect& keep = {});

    // The installation the places are drawn with, for the program to fill
    // with what its search finds and what the player named.
    GameFolderList* gameFolders() const;

signals:
    // The player applied the gradient: the name the main window should hold.
    void nameReplaced(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The name with the gradient the pickers describe; its bytes in `bytes`.
    QString withGradient(qsizetype* bytes = nullptr) const;
    void updateGradientCost();
    void applyGradient();
    // As wide as the name's rows want, within the limit; as tall as the
    // contents, within the screen.
    void fitToContents();

    std::optional<game_text::EncodedName> m_name;
    QString m_key;
    int m_widthLimit;
    int m_heightLimit;
    bool m_growsLeft = false;
    QWidget* m_top = nullptr;
    NameView* m_nameView;
    NameView* m_consoleView;
    WrapLabel* m_counts;
    FindingList* m_findings;
    NameView* m_gameNameView;
    FindingList* m_bindFindings;
    QScrollArea* m_details;
    LevelPicker* m_from;
    QCheckBox* m_useVia;
    LevelPicker* m_via;
    LevelPicker* m_to;
    QPushButton* m_apply;
    WrapLabel* m_gradientCost;
    PlaceRows* m_places;
};

} // namespace hueloom::ingame_preview
