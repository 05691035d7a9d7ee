#pragma once

// "In-game Preview": the main window's name as the game will draw it, as
// the console shows it, what the game makes of the bind, and a gradient
// tool that recolours the name's letters. It follows the main window's
// boxes as they change and never takes part in their rules.

#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace hueloom::ingame_preview {

class NameView;
class LevelPicker;
class PlaceRows;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    // What the main window's name and key boxes hold now; no name while the
    // main window is closed.
    void setTexts(const std::optional<QString>& name, const QString& key);

    // Shows the window beside the frame (the main window's), never over
    // it, and leaves the keyboard focus where it is.
    void showBeside(const QRect& frame);

signals:
    // The player applied the gradient: the name the main window should hold.
    void nameReplaced(const QString& name);

private:
    // The name with the gradient the pickers describe.
    QString withGradient() const;
    void updateGradientCost();
    void applyGradient();

    std::optional<QString> m_name;
    QString m_key;
    NameView* m_nameView;
    QLabel* m_counts;
    QLabel* m_findings;
    NameView* m_gameNameView;
    QLabel* m_bindFindings;
    LevelPicker* m_from;
    QCheckBox* m_useVia;
    LevelPicker* m_via;
    LevelPicker* m_to;
    QPushButton* m_apply;
    QLabel* m_gradientCost;
    PlaceRows* m_places;
};

} // namespace hueloom::ingame_preview
