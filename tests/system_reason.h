#pragma once

// The system's own words for an errno code, as the program puts them after
// a file fault: in whatever language the C library speaks to this process,
// so the tests pass on a machine set up in any language.

#include <QString>

#include <cstring>

inline QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
