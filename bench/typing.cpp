// One keystroke into a long name while the in-game preview is open: the
// time from the key to the preview having painted what it shows for the
// new name. The baseline is the same keystroke before the preview was ever
// opened, when only the name box follows. Both run in this one process;
// prints one line per side with the median in milliseconds.
//
//   bench_typing <name length> <repetitions>

#include "measure.h"
#include "names.h"
#include "typed_key.h"

#include "app/program.h"
#include "forms/form.h"
#include "ingame_preview/preview_window.h"
#include "main_window/frm_hueloom.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <vector>

using hueloom::bench::keystroke;
using hueloom::bench::median;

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
