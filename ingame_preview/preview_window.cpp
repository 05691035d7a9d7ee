#include "preview_window.h"

#include "game_text/console_model.h"
#include "game_text/drawn_text.h"
#include "game_text/finding_lines.h"
#include "game_text/findings.h"
#include "game_text/gradient.h"
#include "game_text/name_model.h"
#include "game_text/place_findings.h"
#include "place_rows.h"
#include "placement_p.h"
#include "widgets_p.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace hueloom::ingame_preview {

namespace {

WrapLabel* textLabel(QWidget* parent, const QString& objectName, const QString& accessibleName) {
    auto* label = new WrapLabel(parent);
    label->setObjectName(objectName);
    label->setFocusPolicy(Qt::TabFocus);
    label->setAccessibleName(accessibleName);
    return label;
}

} // namespace

PreviewWindow::PreviewWindow(game_text::NameModel& name, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_name(name)
    , m_widthLimit(kWidest)
    , m_heightLimit(screenAround({}).height() - 6 * kGap)
    , m_nameView(new NameView(NamePicture::Parts::GameOnly))
    , m_consoleView(new NameView(NamePicture::Parts::ConsoleOnly))
    , m_counts(textLabel(this, QStringLiteral("counts"), QStringLiteral("Counts")))
    , m_findings(new FindingList(QStringLiteral("Findings about the name")))
    , m_gameNameView(new NameView(NamePicture::Parts::GameOnly))
    , m_bindFindings(new FindingList(QStringLiteral("Findings about the bind")))
    , m_details(new QScrollArea(this))
    , m_from(new LevelPicker(QStringLiteral("From"), {9, 0, 0}))
    , m_useVia(new QCheckBox(QStringLiteral("Via")))
    , m_via(new LevelPicker(QStringLiteral("Via"), {0, 9, 0}))
    , m_to(new LevelPicker(QStringLiteral("To"), {0, 0, 9}))
    , m_apply(new QPushButton(QStringLiteral("Apply")))
    , m_gradientCost(
          textLabel(this, QStringLiteral("gradientCost"), QStringLiteral("Gradient cost")))
    , m_places(new PlaceRows(name)) {
    setObjectName(QStringLiteral("frmInGamePreview"));
    setWindowTitle(QStringLiteral("In-game Preview"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    const struct {
        NameView* view;
        const char16_t* objectName;
        const char16_t* canvasName;
        const char16_t* rowName;
    } views[] = {
        {m_nameView, u"nameCanvas", u"The name as the game draws it", u"The game's row"},
        {m_consoleView, u"consoleCanvas", u"The name as the game's console prints it",
         u"The console's row"},
        {m_gameNameView, u"gameNameCanvas", u"The name this key sets in the game",
         u"The row of the name the key sets"},
    };
    for (const auto& view : views) {
        view.view->canvas()->setObjectName(QString::fromUtf16(view.objectName));
        view.view->canvas()->setAccessibleName(QString::fromUtf16(view.canvasName));
        view.view->setAccessibleName(QString::fromUtf16(view.rowName));
    }
    m_findings->setObjectName(QStringLiteral("findings"));
    m_bindFindings->setObjectName(QStringLiteral("bindFindings"));
    m_apply->setObjectName(QStringLiteral("applyGradient"));

    // The name's rows and its counts stay in view; what the game does with
    // the name and the gradient scroll below them when they are long. The
    // group's title is short: a group is never narrower than its title, and
    // the window must fit in the narrowest room beside the main window's
    // boxes (placement_p.h) in every platform's style.
    auto* layout = new QVBoxLayout(this);
    auto* drawn = new QGroupBox(QStringLiteral("Your name as the game draws it"), this);
    m_top = drawn;
    auto* drawnLayout = new QVBoxLayout(drawn);
    drawnLayout->addWidget(m_nameView);
    drawnLayout->addWidget(m_consoleView);
    drawnLayout->addWidget(m_counts);
    layout->addWidget(drawn);

    auto* details = new QWidget;
    details->setAccessibleName(QStringLiteral("What the game does, and a gradient"));
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    // The places scroll with the rest: eight rows of the game's canvas
    // would leave no room for the name's own rows and counts.
    auto* places = new QGroupBox(QStringLiteral("Your name in the game's places"), details);
    (new QVBoxLayout(places))->addWidget(m_places);
    detailsLayout->addWidget(places);

    auto* found = new QGroupBox(QStringLiteral("What the game does with the name"), details);
    auto* foundLayout = new QVBoxLayout(found);
    foundLayout->addWidget(m_findings);
    detailsLayout->addWidget(found);

    auto* bind = new QGroupBox(QStringLiteral("The bind"), details);
    auto* bindLayout = new QVBoxLayout(bind);
    auto* caption = new WrapLabel(bind);
    caption->setText(QStringLiteral("In the game this key sets your name to:"));
    bindLayout->addWidget(caption);
    bindLayout->addWidget(m_gameNameView);
    bindLayout->addWidget(m_bindFindings);
    detailsLayout->addWidget(bind);

    auto* gradient = new QGroupBox(QStringLiteral("Gradient across the letters"), details);
    auto* gradientLayout = new QVBoxLayout(gradient);
    gradientLayout->addWidget(m_from);
    gradientLayout->addWidget(m_useVia);
    gradientLayout->addWidget(m_via);
    gradientLayout->addWidget(m_to);
    gradientLayout->addWidget(m_gradientCost);
    gradientLayout->addWidget(m_apply, 0, Qt::AlignRight);
    detailsLayout->addWidget(gradient);
    detailsLayout->addStretch();
    m_details->setWidget(details);
    m_details->setWidgetResizable(true);
    m_details->setFrameShape(QFrame::NoFrame);
    m_details->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_details->setAccessibleName(QStringLiteral("Details"));
    layout->addWidget(m_details, 1);
    m_via->setEnabled(false);

    for (LevelPicker* picker : {m_from, m_via, m_to})
        connect(picker, &LevelPicker::changed, this, &PreviewWindow::updateGradientCost);
    connect(m_useVia, &QCheckBox::toggled, this, [this](bool on) {
        m_via->setEnabled(on);
        updateGradientCost();
    });
    connect(m_apply, &QPushButton::clicked, this, &PreviewWindow::applyGradient);
    connect(&m_name, &game_text::NameModel::nameChanged, this, &PreviewWindow::follow);
    connect(&m_name, &game_text::NameModel::keyChanged, this, &PreviewWindow::follow);
    // The installation's icons change what the findings say about icons.
    connect(m_places, &PlaceRows::fontsChanged, this, &PreviewWindow::follow);

    showName();
    resize(kNarrowest, sizeHint().height());
}

void PreviewWindow::follow() {
    if (isVisible())
        showName();
    else
        m_behind = true;
}

void PreviewWindow::showEvent(QShowEvent* event) {
    if (m_behind)
        showName();
    QWidget::showEvent(event);
}

void PreviewWindow::showName() {
    m_behind = false;
    const game_text::EncodedName* name = m_name.name();
    const QString& key = m_name.key();
    // The icons the places draw are the ones the big picture draws and the
    // findings speak of.
    const game_text::IconTest drawsIcon = [this](QByteArrayView key) {
        return m_places->drawsIcon(QString::fromLatin1(key));
    };
    const game_text::IconDefined defined = [this](const QString& key) {
        return m_places->drawsIcon(key);
    };
    m_nameView->setName(name, drawsIcon);
    m_consoleView->setName(name);
    m_apply->setEnabled(name != nullptr);
    if (!name) {
        m_counts->setText(QStringLiteral("No name: the main window is closed."));
        m_findings->setItems({});
        const game_text::EncodedName nothing;
        m_gameNameView->setName(&nothing);
        m_bindFindings->setItems({});
        m_gradientCost->clear();
        fitToContents();
        return;
    }

    m_counts->setText(QStringLiteral("%1 characters show in the game; the name takes %2 of the "
                                     "%3 bytes a bind can carry.")
                          .arg(name->visibleLength())
                          .arg(name->size())
                          .arg(game_text::kMaxNameBytesForBind));
    // Everything said about the name and the bind comes from one reading of
    // the bind line, and no sentence is said twice.
    const game_text::BindOutcome outcome = game_text::simulateBind(key, *name);
    std::vector<game_text::Finding> nameFound = game_text::nameFindings(*name, defined);
    game_text::appendPlaceFindings(*name, nameFound);
    QStringList said;
    const QStringList aboutName = game_text::findingLines(nameFound, said);
    m_findings->setItems(
        aboutName.isEmpty() ? QStringList{QStringLiteral("The game draws the name as it is typed.")}
                            : aboutName);
    const game_text::EncodedName nameSet =
        game_text::EncodedName::fromBytes(outcome.nameSetBytes.value_or(QByteArray()));
    m_gameNameView->setName(&nameSet, drawsIcon);
    const QStringList aboutBind = game_text::findingLines(outcome.findings, said);
    m_bindFindings->setItems(outcome.findings.empty()
                                 ? QStringList{QStringLiteral("The key sets exactly this name.")}
                                 : aboutBind);
    updateGradientCost();
    fitToContents();
}

QString PreviewWindow::withGradient(qsizetype* bytes) const {
    const std::optional<game_text::Level3> via =
        m_useVia->isChecked() ? std::optional(m_via->level()) : std::nullopt;
    const game_text::EncodedName* name = m_name.name();
    return game_text::applyGradient(name ? *name : game_text::EncodedName(), m_from->level(), via,
                                    m_to->level(), bytes);
}

void PreviewWindow::updateGradientCost() {
    const game_text::EncodedName* name = m_name.name();
    if (!name)
        return;
    qsizetype bytes = 0;
    withGradient(&bytes);
    m_gradientCost->setText(QStringLiteral("Bytes in the bind: %1 now, %2 with the gradient "
                                           "(a bind carries %3).")
                                .arg(name->size())
                                .arg(bytes)
                                .arg(game_text::kMaxNameBytesForBind));
}

void PreviewWindow::applyGradient() {
    if (m_name.name())
        m_name.setName(withGradient());
}

GameFolderList* PreviewWindow::gameFolders() const {
    return m_places->gameFolders();
}

void PreviewWindow::setFontReader(FontReader reader) {
    m_places->setFontReader(std::move(reader));
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreviewWindow::fitToContents() {
    const QMargins margins = layout()->contentsMargins();
    const int rows = std::max({m_nameView->canvas()->sizeHint().width(),
                               m_consoleView->canvas()->sizeHint().width(),
                               m_gameNameView->canvas()->sizeHint().width()});
    // The group box's frame and margins around the rows.
    const int around = margins.left() + margins.right() + 4 * kGap;
    const int width = std::clamp(rows + around, std::min(kNarrowest, m_widthLimit), m_widthLimit);
    const int inner = width - margins.left() - margins.right();
    // The layouts' height for a width can fall short of their hint by a
    // group box's title; the larger of the two is what the contents need.
    // The details are measured at the width their scroll area gives them.
    QWidget* details = m_details->widget();
    const QScrollBar* scrollBar = m_details->verticalScrollBar();
    const int detailsWidth =
        inner - 2 * m_details->frameWidth() - (scrollBar->isVisible() ? scrollBar->width() : 0);
    const int height =
        margins.top() + std::max(m_top->heightForWidth(inner), m_top->sizeHint().height()) +
        layout()->spacing() +
        std::max(details->heightForWidth(detailsWidth), details->sizeHint().height()) +
        2 * m_details->frameWidth() + margins.bottom() +
        // a line to spare for a line more of wrapping
        fontMetrics().lineSpacing();
    const QSize before = size();
    setMaximumWidth(m_widthLimit);
    resize(width, std::min(height, m_heightLimit));
    if (isVisible()) {
        // Re-fitted to another name: left of the main window the window
        // grows leftwards, and wherever it is it stays on the screen.
        QPoint at = pos();
        if (m_growsLeft)
            at.rx() += before.width() - size().width();
        move(withinScreen(QRect(at, size()), frameGeometry().size() - size(),
                          screenAround(frameGeometry())));
    }
}

void PreviewWindow::showBeside(const QRect& frame, const QRect& keep) {
    // Its size follows the name as it is now.
    if (m_behind)
        showName();
    // With the main window closed there is nothing to keep clear of.
    if (!isVisible() && frame.isValid()) {
        // The window manager's frame, as it was the last time the window
        // showed; before that, a guess.
        QSize extra = frameGeometry().size() - size();
        if (extra.width() <= 0 && extra.height() <= 0)
            extra = QSize(2 * kGap, 4 * kGap);
        const QRect screen = screenAround(frame);
        const Side side = sideFor(frame, keep, minimumSizeHint().height(), extra, screen);
        m_widthLimit = side.widthLimit;
        m_heightLimit = side.heightLimit;
        m_growsLeft = side.where == Side::Left;
        fitToContents();
        move(placeAt(side, size(), extra, screen));
    }
    show();
    raise();
}

} // namespace hueloom::ingame_preview
