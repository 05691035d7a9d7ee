#pragma once

// The designs spell their texts as UTF-8 string views; the widgets want
// QStrings.

#include <QString>

#include <string_view>

namespace hueloom::forms {

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace hueloom::forms
