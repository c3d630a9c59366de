// The main window's side windows: the two games, the help and the about
// window.

#include "DD.h"
#include "FRes.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "Form4.h"

#include <QScreen>

void Form1::showForm4() {
    const bool created = form4.isNull();
    if (created)
        form4 = new Form4(catchState, [this](std::int16_t score) { G1 = score; });
    showSideWindow(form4, created);
}

void Form1::showDD() {
    const bool created = dd.isNull();
    if (created)
        dd = new DD(continentState, [this](std::int16_t mark) { G2 = mark; });
    showSideWindow(dd, created);
}

void Form1::showForm3() {
    const bool created = form3.isNull();
    if (created)
        form3 = new Form3;
    showSideWindow(form3, created);
}

void Form1::showForm2() {
    const bool created = form2.isNull();
    if (created)
        form2 = new Form2;
    showSideWindow(form2, created);
}

void Form1::showSideWindow(QWidget* window, bool created) {
    // A new window goes beside the main window where the screen has room,
    // so that neither hides the other; elsewhere the desktop places it.
    if (created && isVisible()) {
        window->adjustSize();
        const QRect main = frameGeometry();
        const QRect room = screen()->availableGeometry();
        const QPoint place(main.right() + 1, main.top());
        if (room.contains(QRect(place, window->frameGeometry().size())))
            window->move(place);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::deleteSideWindows() {
    // They have no owner, so they would outlive the main window.
    delete form4.data();
    delete dd.data();
    delete form3.data();
    delete form2.data();
    delete FRes_.data();
}
