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

#include "names.h"

#include "app/program.h"
#include "forms/form.h"
#include "ingame_preview/preview_window.h"
#include "main_window/frm_hueloom.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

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
