// The Windows registry, read in the views Microsoft documents for a 64-bit
// program: RRF_SUBKEY_WOW6432KEY reads what 32-bit programs wrote (shown as
// SOFTWARE\WOW6432Node), RRF_SUBKEY_WOW6464KEY the native view. A 32-bit
// Windows has one view and ignores both.

#include "game_places.h"

#include <string>

#include <windows.h>

namespace hueloom::game_folders {

QString readRegistry(const RegistryValue& value) {
    HKEY root = HKEY_LOCAL_MACHINE;
    DWORD view = 0;
    switch (value.root) {
    case RegistryValue::Root::CurrentUser:
        root = HKEY_CURRENT_USER;
        break;
    case RegistryValue::Root::LocalMachine32:
        view = RRF_SUBKEY_WOW6432KEY;
        break;
    case RegistryValue::Root::LocalMachine64:
        view = RRF_SUBKEY_WOW6464KEY;
        break;
    }
    const std::wstring key = value.key.toStdWString();
    const std::wstring name = value.name.toStdWString();
    // RegGetValueW expands a REG_EXPAND_SZ value asked for as RRF_RT_REG_SZ and
    // always terminates the string it returns.
    DWORD bytes = 0;
    if (::RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ | view, nullptr, nullptr,
                       &bytes) != ERROR_SUCCESS ||
        bytes == 0)
        return {};
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = DWORD(text.size() * sizeof(wchar_t));
    if (::RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ | view, nullptr, text.data(),
                       &bytes) != ERROR_SUCCESS)
        return {};
    return QString::fromWCharArray(text.c_str());
}

} // namespace hueloom::game_folders
