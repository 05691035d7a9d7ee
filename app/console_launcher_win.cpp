// hueloom.com: the console side of hueloom.exe on Windows.
//
// hueloom.exe is a windows-subsystem program: started from cmd.exe it gets no
// console of its own, cmd.exe does not wait for it, and its exit status is
// lost. Typed as "hueloom", cmd.exe finds hueloom.com first (.COM comes
// before .EXE in PATHEXT), and this small console program starts
// hueloom.exe from its own folder with the same arguments, hands it its
// standard input, output and error (a console, a file or a pipe alike),
// waits for it and ends with its exit status.

#include <windows.h>

#include <string>

namespace {

// The folder this program was started from, with a trailing backslash.
std::wstring ownFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// The command line after the program's own name, as the system passed it,
// so that every argument reaches hueloom.exe exactly as it was quoted.
const wchar_t* argumentsAfterProgramName(const wchar_t* line) {
    bool quoted = false;
    for (; *line != L'\0'; ++line) {
        if (*line == L'"')
            quoted = !quoted;
        else if (!quoted && (*line == L' ' || *line == L'\t'))
            break;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

// A handle the child can inherit, or none when this process has none.
HANDLE inheritable(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, TRUE,
                           DUPLICATE_SAME_ACCESS))
        return nullptr;
    return copy;
}

void say(const wchar_t* text) {
    DWORD written = 0;
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (::GetFileType(error) == FILE_TYPE_CHAR) {
        ::WriteConsoleW(error, text, DWORD(wcslen(text)), &written, nullptr);
        return;
    }
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(bytes > 0 ? bytes - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    ::WriteFile(error, utf8.data(), DWORD(utf8.size()), &written, nullptr);
}

} // namespace

int wmain() {
    const std::wstring program = ownFolder() + L"hueloom.exe";
    std::wstring line = L"\"" + program + L"\" ";
    line += argumentsAfterProgramName(::GetCommandLineW());

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(STD_INPUT_HANDLE);
    startup.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
    startup.hStdError = inheritable(STD_ERROR_HANDLE);

    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        say(L"hueloom: cannot start hueloom.exe beside hueloom.com\r\n");
        return 2;
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    return int(status);
}
