#pragma once

// The name being made, as every window sees it: what the main window's name
// and key boxes hold, made into the game's bytes once after each change and
// read by everything that shows the name. The program owns the one model;
// the main window writes it as the player types, the preview reads it, and
// the gradient's "Apply" writes it as any edit does.

#include "encoded_name.h"

#include <QObject>
#include <QString>

#include <optional>

namespace hueloom::game_text {

class NameModel : public QObject {
    Q_OBJECT
public:
    explicit NameModel(QObject* parent = nullptr);

    // The name as the game gets it, or nullptr while there is none (the
    // main window is closed). Encoded on the first read after a change.
    const EncodedName* name() const;
    // The player's text of the name, or nothing while there is none.
    const std::optional<QString>& text() const { return m_text; }
    // The key the name is bound to.
    const QString& key() const { return m_key; }

    // Each says so only when something changed.
    void setName(const QString& text);
    void clearName();
    void setKey(const QString& key);

signals:
    void nameChanged();
    void keyChanged();

private:
    std::optional<QString> m_text;
    mutable std::optional<EncodedName> m_encoded;
    QString m_key;
};

} // namespace hueloom::game_text
