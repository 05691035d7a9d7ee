// Hueloom: compose a colour-coded Quake 4 player name and bind it to a key.

#include "command_line.h"
#include "game_drives.h"
#include "program.h"

#include "forms/form.h"
#include "game_folders/game_places.h"
#include "main_window/frm_hueloom.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>
#endif

namespace {

#ifdef Q_OS_WIN
// The program is built for the windows subsystem, which starts without a
// console: a job run from a console prints to it, unless its output is
// already redirected to a file or a pipe.
void printToTheCallersConsole() {
    // The same bytes as on every other system, line ends too: a picture
    // written to standard output must reach a file or pipe unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN)
        return;
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
}
#endif

// The arguments as given. Windows keeps them as UTF-16, which its argv
// narrows to the code page.
QStringList rawArguments(int argc, char* argv[]) {
    QStringList arguments;
#ifdef Q_OS_WIN
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        ::LocalFree(wide);
        return arguments;
    }
#endif
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// What the application object is given: Qt's own options alone, so that
// it never takes one of ours, or its value, for its own.
class ToolkitArgv {
public:
    explicit ToolkitArgv(const QStringList& arguments) {
        for (const QString& argument : hueloom::app::toolkitArguments(arguments))
            m_bytes.push_back(argument.toLocal8Bit());
        for (QByteArray& bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
        m_count = int(m_bytes.size());
    }
    int& count() { return m_count; }
    char** values() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char*> m_pointers;
    int m_count = 0;
};

// Drawing a picture needs a GUI application but no screen: where no
// display is set (a server, a build machine), Qt draws off screen.
void drawWithoutAScreenIfNoneIsSet() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    hueloom::app::describeApplication();
    QTextStream out(stdout);
    QTextStream err(stderr);
#ifndef Q_OS_WIN
    // Windows hands the program its arguments as UTF-16; elsewhere they are
    // bytes, which a name must not reach as characters the player never typed.
    if (const std::optional<QString> refusal = hueloom::app::undecodableArgument(argc, argv)) {
        err << "hueloom: " << *refusal << '\n';
        err.flush();
        return hueloom::app::kExitUsage;
    }
#endif

    const QStringList arguments = rawArguments(argc, argv);
    // Lives as long as the application object, which keeps it.
    ToolkitArgv toolkit(arguments);
    const hueloom::app::Need need = hueloom::app::needOf(arguments);
    if (need != hueloom::app::Need::Windows) {
#ifdef Q_OS_WIN
        printToTheCallersConsole();
#else
        // A reader that has gone is a failed write, reported, not a signal
        // that ends the program in silence.
        std::signal(SIGPIPE, SIG_IGN);
#endif
        hueloom::app::keepToolkitMessagesOffStandardError();
        std::unique_ptr<QCoreApplication> application;
        if (need == hueloom::app::Need::Drawing) {
            drawWithoutAScreenIfNoneIsSet();
            application = std::make_unique<QGuiApplication>(toolkit.count(), toolkit.values());
        } else {
            application = std::make_unique<QCoreApplication>(toolkit.count(), toolkit.values());
        }
        const int status = hueloom::app::runJob(arguments, out, err);
#ifdef Q_OS_WIN
        // The job is done and its files are closed. As at the end of the
        // windows' run below: under Wine the process has been seen to hang in
        // its own shutdown once the game search's workers had run.
        out.flush();
        err.flush();
        std::fflush(nullptr);
        ::TerminateProcess(::GetCurrentProcess(), UINT(status));
#endif
        return status;
    }

    std::optional<hueloom::app::PlatformStart> platform(std::in_place);
    hueloom::app::prepareProgramRuntime();
    QApplication application(toolkit.count(), toolkit.values());
    platform.reset();
    hueloom::app::initialiseProgramRuntime();
    // Declared before the program so that it goes after the windows.
    const auto search =
        hueloom::app::makeGameSearch({.environment = hueloom::game_folders::currentEnvironment()});
    int status = 0;
    {
        hueloom::app::Program program(
            {.search = search.get(), .gameFolder = hueloom::app::gameFolderAsked(arguments)});
        program.start();
        hueloom::app::startAfterFirstPaint(*search, program.frmHueloom().form().window());
        if (hueloom::app::previewAsked(arguments))
            program.showPreview();
        status = QApplication::exec();
    }
#ifdef Q_OS_WIN
    // Every window is gone and no file is open. Under Wine the process has
    // been seen to hang after this, in the C++ runtime DLL's own shutdown,
    // once the game search's workers had run; a player who pressed Exit
    // must see the program end, so it ends here, as the system ends it.
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), UINT(status));
#endif
    return status;
}
