// One keystroke into a long name while the in-game preview is open: the
// time from the key to the preview having painted what it shows for the
// new name. The baseline is the same keystroke before the preview was ever
// opened, when only the name box follows. Both run in this one process;
// prints one line per side with the median in milliseconds.
//
//   bench_typing <name length> <repetitions>

#include "names.h"

#include "app/program.h"
#include "forms/form.h"
#include "ingame_preview/preview_window.h"
#include "main_window/frm_hueloom.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Types one character at the end of the box, or takes it away again, so
// the name keeps its length; returns the milliseconds until everything the
// key changed has painted.
double keystroke(QLineEdit* box, bool add) {
    QElapsedTimer timer;
    timer.start();
    const Qt::Key key = add ? Qt::Key_A : Qt::Key_Backspace;
    const QString text = add ? QStringLiteral("a") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_typing LENGTH REPETITIONS\n");
        return 2;
    }
    const qsizetype length = std::atoll(argv[1]);
    const int repetitions = std::atoi(argv[2]);

    QApplication application(argc, argv);
    hueloom::app::initialiseProgramRuntime();
    hueloom::app::Program program;
    program.start();
    hueloom::forms::Form& main = program.frmHueloom().form();
    auto* box = qobject_cast<QLineEdit*>(main.requireControl("txtNamebox"));
    box->setText(hueloom::bench::mixedName(length));
    box->setFocus();
    box->end(false);
    QApplication::processEvents();

    // The baseline first: once made, the preview is there to follow the
    // name for the rest of the program.
    std::vector<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        floor.push_back(keystroke(box, true));
        floor.push_back(keystroke(box, false));
    }
    program.showPreview();
    QApplication::processEvents();
    std::vector<double> ours;
    for (int i = 0; i < repetitions; ++i) {
        ours.push_back(keystroke(box, true));
        ours.push_back(keystroke(box, false));
    }
    if (box->text().size() != length) {
        std::fprintf(stderr, "the name box holds %d characters, not %d\n", int(box->text().size()),
                     int(length));
        return 3;
    }
    std::printf("hueloom %.3f\nfloor %.3f\n", median(ours), median(floor));
    return 0;
}
