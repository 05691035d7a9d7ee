#include "encoded_name.h"

#include "caret_codes_p.h"
#include "windows_1252.h"

#include <algorithm>

namespace hueloom::game_text {

EncodedName::EncodedName()
    : m_sourceStart{0} {}

EncodedName::EncodedName(const QString& text)
    : m_text(text) {
    // Written in place: a name can be long, and this runs on every change.
    m_bytes.resize(text.size());
    m_sourceStart.resize(std::size_t(text.size()) + 1);
    char* byte = m_bytes.data();
    int* start = m_sourceStart.data();
    forEachWindows1252Byte(text, [&](char encoded, qsizetype source) {
        *byte++ = encoded;
        *start++ = int(source);
    });
    *start++ = int(text.size());
    m_bytes.truncate(byte - m_bytes.constData());
    m_sourceStart.resize(std::size_t(start - m_sourceStart.data()));
    findCodes();
}

EncodedName EncodedName::fromBytes(const QByteArray& bytes) {
    EncodedName name;
    name.m_text = fromWindows1252(bytes);
    name.m_bytes = bytes;
    name.m_sourceStart.resize(std::size_t(bytes.size()) + 1);
    for (std::size_t i = 0; i < name.m_sourceStart.size(); ++i)
        name.m_sourceStart[i] = int(i);
    name.findCodes();
    return name;
}

void EncodedName::findCodes() {
    const qsizetype nul = m_bytes.indexOf('\0');
    m_readLength = nul < 0 ? m_bytes.size() : nul;
    m_codes.clear();
    int codeBytes = 0;
    for (qsizetype i = 0; i < m_bytes.size();) {
        const CodeShape shape = codeAt(m_bytes, i);
        if (shape.length == 0) {
            ++i;
            continue;
        }
        m_codes.push_back({i, shape.length, shape.kind});
        if (i < m_readLength)
            codeBytes += shape.length;
        i += shape.length;
    }
    // A line break is no character: every place ends a line there.
    const auto lineBreaks = std::count_if(m_bytes.cbegin(), m_bytes.cbegin() + m_readLength,
                                          [](char byte) { return byte == '\n' || byte == '\r'; });
    m_visibleLength = int(m_readLength) - codeBytes - int(lineBreaks);
}

} // namespace hueloom::game_text
