#pragma once

// The system's own words for an errno code, as the program puts them after
// a file fault: in whatever language the C library speaks to this process,
// so the tests pass on a machine set up in any language.

#include <QString>

#include <cstring>

inline QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Failures the program reports in the words Qt gives them, which on Windows
// are the system's own (FormatMessage) for its error code, not the C
// library's for an errno code.
enum class SystemError { FileNotFound };

inline QString systemReason(int error, SystemError windowsError) {
#ifdef Q_OS_WIN
    switch (windowsError) {
    case SystemError::FileNotFound:
        return qt_error_string(2); // ERROR_FILE_NOT_FOUND
    }
#else
    Q_UNUSED(windowsError);
#endif
    return systemReason(error);
}
