#include "preview_window.h"

#include "game_text/console_model.h"
#include "game_text/drawn_text.h"
#include "game_text/findings.h"
#include "game_text/gradient.h"
#include "game_text/place_findings.h"
#include "place_rows.h"
#include "widgets_p.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

namespace hueloom::ingame_preview {

namespace {

constexpr int kGap = 8;

QLabel* textLabel(QWidget* parent, const QString& accessibleName) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::TabFocus);
    label->setAccessibleName(accessibleName);
    return label;
}

QString findingLines(const std::vector<game_text::Finding>& findings, const QString& none) {
    if (findings.empty())
        return none;
    QStringList lines;
    for (const game_text::Finding& finding : findings)
        lines.append(QStringLiteral("• ") + finding.message);
    return lines.join(u'\n');
}

// The places around the frame, best first: right, left, below, above.
QRect besideFrame(const QRect& frame, const QSize& size, const QRect& screen) {
    const std::array candidates{
        QRect(QPoint(frame.right() + 1 + kGap, frame.top()), size),
        QRect(QPoint(frame.left() - kGap - size.width(), frame.top()), size),
        QRect(QPoint(frame.left(), frame.bottom() + 1 + kGap), size),
        QRect(QPoint(frame.left(), frame.top() - kGap - size.height()), size),
    };
    for (const QRect& place : candidates) {
        if (screen.contains(place))
            return place;
    }
    // Nowhere fits whole: the right side, kept off the frame even if part
    // of the window leaves the screen.
    return candidates.front();
}

} // namespace

PreviewWindow::PreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_nameView(new NameView(NamePicture::Parts::GameAndConsole))
    , m_counts(textLabel(this, QStringLiteral("Counts")))
    , m_findings(textLabel(this, QStringLiteral("Findings")))
    , m_gameNameView(new NameView(NamePicture::Parts::GameOnly))
    , m_bindFindings(textLabel(this, QStringLiteral("What the game does with the bind")))
    , m_from(new LevelPicker(QStringLiteral("From"), {9, 0, 0}))
    , m_useVia(new QCheckBox(QStringLiteral("Via")))
    , m_via(new LevelPicker(QStringLiteral("Via"), {0, 9, 0}))
    , m_to(new LevelPicker(QStringLiteral("To"), {0, 0, 9}))
    , m_apply(new QPushButton(QStringLiteral("Apply")))
    , m_gradientCost(textLabel(this, QStringLiteral("Gradient cost")))
    , m_places(new PlaceRows) {
    setObjectName(QStringLiteral("frmInGamePreview"));
    setWindowTitle(QStringLiteral("In-game Preview"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_nameView->canvas()->setObjectName(QStringLiteral("nameCanvas"));
    m_nameView->canvas()->setAccessibleName(QStringLiteral("The name as the game draws it"));
    m_gameNameView->canvas()->setObjectName(QStringLiteral("gameNameCanvas"));
    m_gameNameView->canvas()->setAccessibleName(
        QStringLiteral("The name this key sets in the game"));
    m_counts->setObjectName(QStringLiteral("counts"));
    m_findings->setObjectName(QStringLiteral("findings"));
    m_bindFindings->setObjectName(QStringLiteral("bindFindings"));
    m_apply->setObjectName(QStringLiteral("applyGradient"));
    m_gradientCost->setObjectName(QStringLiteral("gradientCost"));

    auto* layout = new QVBoxLayout(this);
    auto* drawn = new QGroupBox(QStringLiteral("Your name in the game and in its console"), this);
    auto* drawnLayout = new QVBoxLayout(drawn);
    drawnLayout->addWidget(m_nameView);
    drawnLayout->addWidget(m_counts);
    drawnLayout->addWidget(m_findings);
    layout->addWidget(drawn);
    auto* places = new QGroupBox(QStringLiteral("Your name in the game's places"), this);
    (new QVBoxLayout(places))->addWidget(m_places);
    layout->addWidget(places);

    auto* bind = new QGroupBox(QStringLiteral("The bind"), this);
    auto* bindLayout = new QVBoxLayout(bind);
    bindLayout->addWidget(
        new QLabel(QStringLiteral("In the game this key sets your name to:"), bind));
    bindLayout->addWidget(m_gameNameView);
    bindLayout->addWidget(m_bindFindings);
    layout->addWidget(bind);

    auto* gradient = new QGroupBox(QStringLiteral("Gradient across the letters"), this);
    auto* gradientLayout = new QVBoxLayout(gradient);
    gradientLayout->addWidget(m_from);
    gradientLayout->addWidget(m_useVia);
    gradientLayout->addWidget(m_via);
    gradientLayout->addWidget(m_to);
    gradientLayout->addWidget(m_gradientCost);
    gradientLayout->addWidget(m_apply, 0, Qt::AlignRight);
    layout->addWidget(gradient);
    layout->addStretch();
    m_via->setEnabled(false);

    for (LevelPicker* picker : {m_from, m_via, m_to})
        connect(picker, &LevelPicker::changed, this, &PreviewWindow::updateGradientCost);
    connect(m_useVia, &QCheckBox::toggled, this, [this](bool on) {
        m_via->setEnabled(on);
        updateGradientCost();
    });
    connect(m_apply, &QPushButton::clicked, this, &PreviewWindow::applyGradient);

    setTexts(std::nullopt, {});
    resize(470, sizeHint().height());
}

void PreviewWindow::setTexts(const std::optional<QString>& name, const QString& key) {
    m_name = name;
    m_key = key;
    m_nameView->setName(name);
    m_places->setName(name);
    m_apply->setEnabled(name.has_value());
    if (!name) {
        m_counts->setText(QStringLiteral("No name: the main window is closed."));
        m_findings->clear();
        m_gameNameView->setName(std::nullopt);
        m_bindFindings->clear();
        m_gradientCost->clear();
        return;
    }

    m_counts->setText(QStringLiteral("%1 characters show in the game; the name takes %2 of the "
                                     "%3 bytes a bind can carry.")
                          .arg(game_text::visibleLength(*name))
                          .arg(game_text::bindBytes(*name))
                          .arg(game_text::kMaxNameBytesForBind));
    std::vector<game_text::Finding> findings = game_text::nameFindings(*name);
    game_text::appendPlaceFindings(*name, findings);
    m_findings->setText(
        findingLines(findings, QStringLiteral("The game draws the name as it is typed.")));

    const game_text::BindOutcome outcome = game_text::simulateBind(key, *name);
    m_gameNameView->setName(outcome.nameSet.value_or(QString()));
    m_bindFindings->setText(
        findingLines(outcome.findings, QStringLiteral("The key sets exactly this name.")));
    updateGradientCost();
}

QString PreviewWindow::withGradient() const {
    const std::optional<game_text::Level3> via =
        m_useVia->isChecked() ? std::optional(m_via->level()) : std::nullopt;
    return game_text::applyGradient(m_name.value_or(QString()), m_from->level(), via,
                                    m_to->level());
}

void PreviewWindow::updateGradientCost() {
    if (!m_name)
        return;
    m_gradientCost->setText(QStringLiteral("Bytes in the bind: %1 now, %2 with the gradient "
                                           "(a bind carries %3).")
                                .arg(game_text::bindBytes(*m_name))
                                .arg(game_text::bindBytes(withGradient()))
                                .arg(game_text::kMaxNameBytesForBind));
}

void PreviewWindow::applyGradient() {
    if (m_name)
        emit nameReplaced(withGradient());
}

void PreviewWindow::showBeside(const QRect& frame) {
    // With the main window closed there is nothing to keep clear of.
    if (!isVisible() && frame.isValid()) {
        const QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // The frame around the window is not known before it shows; a
        // margin stands in for it.
        const QSize outer = size() + QSize(2 * kGap, 4 * kGap);
        const QRect place =
            besideFrame(frame, outer, screen ? screen->availableGeometry() : QRect());
        move(place.topLeft());
    }
    show();
    raise();
}

} // namespace hueloom::ingame_preview
