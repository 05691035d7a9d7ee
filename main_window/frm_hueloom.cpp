#include "frm_hueloom.h"

#include "bind_warning.h"
#include "forms/message_box.h"
#include "game_text/bind_line.h"
#include "game_text/name_model.h"
#include "main_window_design.h"
#include "name_codes.h"

namespace hueloom::main_window {

namespace {
constexpr std::string_view kNameBox = "txtNamebox";
constexpr std::string_view kKeyBox = "txtBindDisplay";
constexpr std::string_view kPreviewBox = "txtPreview";
} // namespace

FrmHueloom::FrmHueloom(MainWindowLinks links, game_text::NameModel& name)
    : m_name(name)
    , m_form(mainWindowDesign())
    , m_links(std::move(links)) {
    m_form.onClick("color", [this](std::int16_t index) { color_Click(index); });
    m_form.onClick("cmdIcon", [this](std::int16_t index) { cmdIcon_Click(index); });
    m_form.onClick("cmdGradientstart",
                   [this](std::int16_t index) { cmdGradientstart_Click(index); });
    m_form.onClick("cmdGradientfinish",
                   [this](std::int16_t index) { cmdGradientfinish_Click(index); });
    m_form.onClick("cmdClear", [this] { cmdClear_Click(); });
    m_form.onGotFocus(kNameBox, [this] { txtNamebox_GotFocus(); });
    m_form.onClick("cmdGenerate", [this] { cmdGenerate_Click(); });
    m_form.onGotFocus(kKeyBox, [this] { txtBindDisplay_GotFocus(); });
    m_form.onGotFocus(kPreviewBox, [this] { txtPreview_GotFocus(); });
    m_form.onClick("CustomColors", [this] { CustomColors_Click(); });
    m_form.onClick("Cfgfile", [this] { Cfgfile_Click(); });
    m_form.onClick("cmdBackup", [this] { cmdBackup_Click(); });
    m_form.onClick("cmdExit", [this] { cmdExit_Click(); });

    // The name model, beside the window's own rules: a window opened again
    // starts from its design without a change.
    m_form.onLoad([this] { writeName(); });
    m_form.onChange(kNameBox, [this] { writeName(); });
    m_form.onChange(kKeyBox, [this] { m_name.setKey(m_form.textBox(kKeyBox).text()); });
    m_form.onClose([this] { m_name.clearName(); });
    m_nameFromElsewhere = QObject::connect(&m_name, &game_text::NameModel::nameChanged, &m_name,
                                           [this] { takeName(); });
    m_form.addContextEntry(kNameBox, QStringLiteral("In-game preview"), [this] {
        if (m_links.showPreview)
            m_links.showPreview();
    });
}

FrmHueloom::~FrmHueloom() {
    QObject::disconnect(m_nameFromElsewhere);
}

void FrmHueloom::writeName() {
    m_name.setName(m_form.textBox(kNameBox).text());
    m_name.setKey(m_form.textBox(kKeyBox).text());
}

void FrmHueloom::takeName() {
    // The window's own edits are in the model already; a name another
    // window wrote there is one edit the player can undo.
    const std::optional<QString>& name = m_name.text();
    if (m_form.isOpen() && name && *name != m_form.textBox(kNameBox).text())
        m_form.textBox(kNameBox).replaceAllAsEdit(*name);
}

void FrmHueloom::AppendNameCode(const QString& code) {
    // Opens the window if the player closed it; an open one is only brought
    // forward and activated, which lets the focus reach the name box when
    // another window was active.
    m_form.show();
    forms::TextBox name = m_form.textBox(kNameBox);
    name.setText(name.text() + code);
    name.setFocus();
    // The focus may already have been in the box, in which case no focus
    // event follows; the caret still belongs at the end.
    txtNamebox_GotFocus();
}

std::optional<QString> FrmHueloom::boxText(std::string_view box) const {
    if (!m_form.isOpen())
        return std::nullopt;
    return m_form.textBox(box).text();
}

std::optional<QString> FrmHueloom::previewText() const {
    return boxText(kPreviewBox);
}

std::optional<QString> FrmHueloom::nameText() const {
    return boxText(kNameBox);
}

std::optional<QString> FrmHueloom::keyText() const {
    return boxText(kKeyBox);
}

QRect FrmHueloom::typingBoxes() const {
    return m_form.controlOnScreen(kNameBox) | m_form.controlOnScreen(kKeyBox);
}

void FrmHueloom::color_Click(std::int16_t index) {
    AppendNameCode(colourCode(index));
}

void FrmHueloom::cmdIcon_Click(std::int16_t index) {
    AppendNameCode(iconCode(index));
}

void FrmHueloom::cmdGradientstart_Click(std::int16_t) {
    AppendNameCode(QString::fromLatin1(kGradientLighterCode));
}

void FrmHueloom::cmdGradientfinish_Click(std::int16_t) {
    AppendNameCode(QString::fromLatin1(kGradientDarkerCode));
}

void FrmHueloom::cmdClear_Click() {
    m_form.textBox(kNameBox).setText({});
    m_form.textBox(kPreviewBox).setText({});
    m_form.textBox(kKeyBox).setText(QStringLiteral("n"));
    m_form.textBox(kNameBox).setFocus();
}

void FrmHueloom::txtNamebox_GotFocus() {
    forms::TextBox name = m_form.textBox(kNameBox);
    name.setSelStart(int(name.text().size()));
}

void FrmHueloom::cmdGenerate_Click() {
    const QString key = m_form.textBox(kKeyBox).text();
    const game_text::EncodedName& name = *m_name.name();
    m_form.textBox(kPreviewBox).setText(game_text::bindLine(key, name.text()));
    // The line stays exactly as built; the player only hears when the
    // game would make something else of it than the name in the box.
    if (const std::optional<QString> warning = bindWarning(key, name))
        forms::messageBox(*warning);
}

void FrmHueloom::txtBindDisplay_GotFocus() {
    selectAll(kKeyBox);
}

void FrmHueloom::txtPreview_GotFocus() {
    selectAll(kPreviewBox);
}

void FrmHueloom::selectAll(std::string_view box) {
    forms::TextBox text = m_form.textBox(box);
    text.setSelStart(0);
    text.setSelLength(int(text.text().size()));
}

void FrmHueloom::CustomColors_Click() {
    m_form.show();
    if (m_links.showCustomColours)
        m_links.showCustomColours();
}

void FrmHueloom::Cfgfile_Click() {
    if (m_form.textBox(kPreviewBox).text().isEmpty()) {
        forms::messageBox(QString::fromLatin1(kEmptyPreviewMessage));
        return;
    }
    m_form.show();
    if (m_links.showCopy)
        m_links.showCopy();
}

void FrmHueloom::cmdBackup_Click() {
    m_form.show();
    if (m_links.showBackup)
        m_links.showBackup();
}

void FrmHueloom::cmdExit_Click() {
    forms::Form::endProgram();
}

} // namespace hueloom::main_window
