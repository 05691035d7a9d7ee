#pragma once

// "In-game Preview": the name being made as the game will draw it, as the
// console shows it, what the game makes of the bind, and a gradient tool
// that recolours the name's letters. It reads the program's name model,
// which the main window's boxes write, and never takes part in their rules;
// "Apply" writes the model as any edit of the name does.

#include "game_font_source.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace hueloom::game_text {
class NameModel;
}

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
    // Shows what the model holds while the window shows, and catches up
    // when it shows again.
    explicit PreviewWindow(game_text::NameModel& name, QWidget* parent = nullptr);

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
    // What reads the fonts of the installation chosen (tests give their own).
    void setFontReader(FontReader reader);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows what the model holds now while the window shows; else when it
    // shows again.
    void follow();
    void showName();
    // The name with the gradient the pickers describe; its bytes in `bytes`.
    QString withGradient(qsizetype* bytes = nullptr) const;
    void updateGradientCost();
    void applyGradient();
    // As wide as the name's rows want, within the limit; as tall as the
    // contents, within the screen.
    void fitToContents();

    game_text::NameModel& m_name;
    // The model changed while the window was hidden.
    bool m_behind = false;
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
