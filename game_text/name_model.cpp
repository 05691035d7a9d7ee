#include "name_model.h"

namespace hueloom::game_text {

NameModel::NameModel(QObject* parent)
    : QObject(parent) {}

const EncodedName* NameModel::name() const {
    if (!m_text)
        return nullptr;
    if (!m_encoded)
        m_encoded.emplace(*m_text);
    return &*m_encoded;
}

void NameModel::setName(const QString& text) {
    if (m_text == text)
        return;
    m_text = text;
    m_encoded.reset();
    emit nameChanged();
}

void NameModel::clearName() {
    if (!m_text)
        return;
    m_text.reset();
    m_encoded.reset();
    emit nameChanged();
}

void NameModel::setKey(const QString& key) {
    if (m_key == key)
        return;
    m_key = key;
    emit keyChanged();
}

} // namespace hueloom::game_text
