// One keystroke at the end of a 1000-byte name in the main window while the
// In-game Preview is open, until everything the key changed has painted: the
// name box, and in the preview the drawn name, the console's line, the
// counts, the findings, the name the key sets and the gradient's cost. The
// baseline is the least any program that shows what is typed pays: a plain
// QLineEdit whose text a plain QLabel mirrors, in a window of its own. Both
// run in this one process, alternating; prints one line per side with the
// median in milliseconds.
//
//   bench_keystroke <name length> <repetitions>

#include "measure.h"
#include "names.h"
#include "typed_key.h"

#include "app/program.h"
#include "forms/form.h"
#include "ingame_preview/preview_window.h"
#include "main_window/frm_hueloom.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <vector>

using hueloom::bench::keystroke;
using hueloom::bench::median;

namespace {

void prepare(QLineEdit* box, const QString& name) {
    box->setText(name);
    box->activateWindow();
    box->setFocus();
    box->end(false);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_keystroke LENGTH REPETITIONS\n");
        return 2;
    }
    const qsizetype length = std::atoll(argv[1]);
    const int repetitions = std::atoi(argv[2]);
    const QString name = hueloom::bench::mixedName(length);

    QApplication application(argc, argv);
    hueloom::app::initialiseProgramRuntime();
    hueloom::app::Program program;
    program.start();
    program.showPreview();
    auto* nameBox =
        qobject_cast<QLineEdit*>(program.frmHueloom().form().requireControl("txtNamebox"));

    QWidget plain;
    auto* plainBox = new QLineEdit(&plain);
    auto* mirror = new QLabel(&plain);
    auto* layout = new QVBoxLayout(&plain);
    layout->addWidget(plainBox);
    layout->addWidget(mirror);
    QObject::connect(plainBox, &QLineEdit::textChanged, mirror, &QLabel::setText);
    plain.resize(640, 120);
    plain.show();

    std::vector<double> ours;
    std::vector<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        prepare(nameBox, name);
        ours.push_back(keystroke(nameBox, true));
        ours.push_back(keystroke(nameBox, false));
        prepare(plainBox, name);
        floor.push_back(keystroke(plainBox, true));
        floor.push_back(keystroke(plainBox, false));
    }
    if (nameBox->text() != name || mirror->text() != name || !program.preview().isVisible()) {
        std::fprintf(stderr, "the keystrokes did not reach both boxes\n");
        return 3;
    }
    std::printf("hueloom %.3f\nfloor %.3f\n", median(ours), median(floor));
    return 0;
}
