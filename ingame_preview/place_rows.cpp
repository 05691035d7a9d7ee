#include "place_rows.h"

#include "game_font_source.h"
#include "place_picture.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace hueloom::ingame_preview {

namespace {
using namespace Qt::StringLiterals;
}

PlaceRows::PlaceRows(const QString& gameFolder, QWidget* parent)
    : QWidget(parent)
    , m_status(new QLabel(this))
    , m_scale(new QComboBox(this))
    , m_folders(new GameFolderList(this)) {
    setObjectName(u"placeRows"_s);
    m_status->setObjectName(u"placeStatus"_s);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_status->setAccessibleName(u"Fonts of the places"_s);
    m_scale->setObjectName(u"placeScale"_s);
    m_scale->addItems({u"640 × 480 (1×)"_s, u"1280 × 960 (2×)"_s});
    m_scale->setAccessibleName(u"Size of the game's screen"_s);

    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    for (std::size_t i = 0; i < kAllPlaces.size(); ++i) {
        const Place place = kAllPlaces[i];
        auto* caption = new QLabel(placeTitle(place), rows);
        auto* row = new QLabel(rows);
        row->setObjectName(u"place_"_s + placeKey(place));
        row->setAccessibleName(placeTitle(place));
        caption->setBuddy(row);
        grid->addWidget(caption, int(i), 0, Qt::AlignTop);
        grid->addWidget(row, int(i), 1, Qt::AlignLeft | Qt::AlignTop);
        m_rows[i] = row;
    }
    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setObjectName(u"placeScroll"_s);
    scroll->setAccessibleName(u"The name in the game's places"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(m_status, 1);
    top->addWidget(m_scale, 0, Qt::AlignTop);
    auto* folders = new QHBoxLayout;
    auto* folderCaption = new QLabel(u"&Game folder:"_s, this);
    folderCaption->setBuddy(m_folders);
    folders->addWidget(folderCaption);
    folders->addWidget(m_folders, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(folders);
    layout->addWidget(scroll);

    connect(m_scale, &QComboBox::currentIndexChanged, this, &PlaceRows::redraw);
    connect(m_folders, &GameFolderList::folderChosen, this, &PlaceRows::drawWith);
    connect(m_folders, &GameFolderList::refused, this, [this](const QString& reason) {
        m_refusal = reason;
        redraw();
    });
    if (!gameFolder.isEmpty())
        m_folders->chooseNamed(gameFolder);
    redraw();
}

void PlaceRows::drawWith(const QString& folder) {
    m_refusal.clear();
    // A reading under way is told to stop, and its thread ends within a
    // step without being waited for; its fonts are never used.
    delete std::exchange(m_source, nullptr);
    if (!folder.isEmpty()) {
        m_source = m_loader ? new GameFontSource(
                                  [loader = m_loader, folder](std::stop_token stop) {
                                      return loader(folder, std::move(stop));
                                  },
                                  this)
                            : new GameFontSource(folder, this);
        connect(m_source, &GameFontSource::fontsChanged, this, [this] {
            redraw();
            emit fontsChanged();
        });
        if (isVisible())
            m_source->start();
    }
    redraw();
    emit fontsChanged();
}

void PlaceRows::setName(const std::optional<QString>& name) {
    m_name = name;
    redraw();
}

QString PlaceRows::status() const {
    return m_status->text();
}

bool PlaceRows::drawsIcon(const QString& key) const {
    return m_source->fonts()->drawsIcon(key);
}

void PlaceRows::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_source)
        m_source->start();
    redraw();
}

void PlaceRows::redraw() {
    const std::shared_ptr<const PlaceFonts> fonts =
        m_source ? m_source->fonts() : PlaceFonts::standIn(m_folders->noFolderReason());
    QString status =
        m_source && m_source->isLoading() ? u"Reading the game's fonts…"_s : fonts->statusLine();
    if (!m_refusal.isEmpty())
        status = m_refusal + u' ' + status;
    m_status->setText(status);
    const int scale = m_scale->currentIndex() + 1;
    // Each row shows where its place draws the text, so the name is in
    // view wherever on the screen the game puts it.
    for (std::size_t i = 0; i < kAllPlaces.size(); ++i) {
        const PlaceArea area =
            renderPlaceArea(m_name.value_or(QString()), kAllPlaces[i], scale, *fonts);
        m_rows[i]->setPixmap(QPixmap::fromImage(area.image));
        m_rows[i]->setFixedSize(area.image.size());
        m_rows[i]->setToolTip(
            area.left == 0 && area.right == kCanvasWidth
                ? u"All of the game's 640 × 480 screen, from side to side"_s
                : u"The part of the game's 640 × 480 screen from x = %1 to %2"_s.arg(area.left).arg(
                      area.right));
    }
    // Every row in view at the game's own size; larger, the rows scroll.
    const int rows = m_scroll->widget()->sizeHint().height();
    m_scroll->setMinimumHeight(std::min(rows, 480) +
                               m_scroll->horizontalScrollBar()->sizeHint().height());
}

} // namespace hueloom::ingame_preview
