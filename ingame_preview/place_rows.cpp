#include "place_rows.h"

#include "game_font_source.h"
#include "place_picture.h"

#include "game_text/name_model.h"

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

PlaceRows::PlaceRows(const game_text::NameModel& name, const QString& gameFolder, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_standIn(PlaceFonts::standIn(u"no installation chosen"_s))
    , m_fonts(m_standIn)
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
    // Nothing to follow while hidden: showing draws the name as it is then.
    connect(&m_name, &game_text::NameModel::nameChanged, this, [this] {
        if (isVisible())
            redraw();
    });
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
    m_fonts = m_standIn;
    if (!folder.isEmpty()) {
        m_source = m_readFonts ? new GameFontSource(
                                     [read = m_readFonts, folder](std::stop_token stop) {
                                         return read(folder, std::move(stop));
                                     },
                                     this)
                               : new GameFontSource(folder, this);
        connect(m_source, &GameFontSource::fontsRead, this,
                [this](std::shared_ptr<const PlaceFonts> fonts) {
                    m_fonts = fonts ? std::move(fonts) : m_standIn;
                    redraw();
                    emit fontsChanged();
                });
        if (isVisible())
            m_source->start();
    }
    redraw();
    emit fontsChanged();
}

QString PlaceRows::status() const {
    return m_status->text();
}

bool PlaceRows::drawsIcon(const QString& key) const {
    return m_fonts->drawsIcon(key);
}

void PlaceRows::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_source)
        m_source->start();
    redraw();
}

QString PlaceRows::statusText() const {
    QString status;
    if (!m_source)
        status = PlaceFonts::standInLine(m_folders->noFolderReason());
    else if (m_source->isLoading())
        status = u"Reading the game's fonts…"_s;
    else if (m_fonts == m_standIn)
        status = PlaceFonts::standInLine(u"the game's fonts are not read yet"_s);
    else
        status = m_fonts->statusLine();
    return m_refusal.isEmpty() ? status : m_refusal + u' ' + status;
}

void PlaceRows::redraw() {
    m_status->setText(statusText());
    const QByteArray name = m_name.name() ? m_name.name()->bytes() : QByteArray();
    const int scale = m_scale->currentIndex() + 1;
    // Each row shows where its place draws the text, so the name is in
    // view wherever on the screen the game puts it.
    for (std::size_t i = 0; i < kAllPlaces.size(); ++i) {
        const PlaceArea area = renderPlaceArea(name, kAllPlaces[i], scale, *m_fonts);
        // Most places show only part of a long name: typing at its end
        // leaves their pictures as they were, and their rows unpainted.
        PlaceArea& shown = m_shown[i];
        if (area.left == shown.left && area.right == shown.right && area.image == shown.image)
            continue;
        shown = area;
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
