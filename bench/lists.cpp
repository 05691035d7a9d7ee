// Listing a huge folder in the browser windows' lists, against the floor of
// reading the same folder with a bare directory scan and sorting the names.
// Both run in this one process, alternating; prints one line per side with
// the median in milliseconds.
//
//   bench_lists files|folders <big folder> <empty folder> <repetitions>

#include "app/program.h"
#include "config_tools/frm_copy.h"
#include "files/drive_table_p.h"
#include "files/drives.h"
#include "forms/form.h"
#include "measure.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>

#include <dirent.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using hueloom::bench::median;

namespace {

// The floor: names of one kind, read and sorted, nothing else.
std::size_t scanAndSort(const char* folder, bool folders) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder);
    if (!dir)
        std::exit(2);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if ((entry->d_type == DT_DIR) == folders)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names.size();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_lists files|folders BIG EMPTY REPETITIONS\n");
        return 2;
    }
    const bool folders = std::strcmp(argv[1], "folders") == 0;
    const QString big = QString::fromLocal8Bit(argv[2]);
    const QString empty = QString::fromLocal8Bit(argv[3]);
    const int repetitions = std::atoi(argv[4]);

    QApplication application(argc, argv);
    hueloom::app::initialiseProgramRuntime();
    hueloom::files::setDriveTable(
        {hueloom::files::makeDrive(QStringLiteral("c:"), QStringLiteral("/")),
         hueloom::files::makeDrive(QStringLiteral("z:"), QStringLiteral("/"))});
    hueloom::app::Program program;
    hueloom::forms::Form& window = program.frmCopy().form();
    window.show();
    QWidget* list = window.control(folders ? "dirDirectory1" : "filFile1");
    const int expected = int(scanAndSort(argv[2], folders));

    std::vector<double> ours;
    std::vector<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::size_t count = scanAndSort(argv[2], folders);
        floor.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (int(count) != expected)
            return 3;

        // Start each round from an empty folder, so setting the path is a change.
        if (folders)
            window.folderList("dirDirectory1").setPath(empty);
        else
            window.fileList("filFile1").setPath(empty);
        QApplication::processEvents();

        timer.restart();
        if (folders)
            window.folderList("dirDirectory1").setPath(big);
        else
            window.fileList("filFile1").setPath(big);
        list->repaint();
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);

        // A wrong list is a wrong result, whatever its speed.
        auto* view = static_cast<QAbstractItemView*>(list);
        const int rows = view->model()->rowCount();
        if (folders ? rows < expected : rows != expected) {
            std::fprintf(stderr, "the list shows %d entries, the folder has %d\n", rows, expected);
            return 4;
        }
    }
    std::printf("hueloom %.3f\nfloor %.3f\n", median(ours), median(floor));
    return 0;
}
