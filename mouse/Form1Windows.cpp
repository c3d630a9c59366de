// The main window's side windows: the two games, the help and the about
// window; and keeping the main window's title bar on the screen.

#include "ClassroomLock.h"
#include "ClickCarry.h"
#include "DD.h"
#include "FRes.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "Form4.h"
#include "PupilSession.h"
#include "SingleWindow.h"
#include "WindowPlacer.h"
#include "WorkArea.h"

#include <QScreen>

namespace mouse {

Form4* Form1::form4() const {
    return form4_;
}

DD* Form1::dd() const {
    return dd_;
}

void Form1::mnuCatch_Click() {
    const bool created = ui::ensureWindow(form4_, [this] {
        auto* game = new Form4(catchGame_, [this](const CatchOutcome& hit) {
            // Each win is a line; hits without a win are one line when the
            // window closes or the run ends.
            if (hit.won) {
                run_.writeG1(hit.score);
                catchHits_ = run_.G1();
                writeCatchLine();
            } else {
                catchHits_ = hit.marks;
            }
        });
        connect(game, &QObject::destroyed, this, [this] { writeCatchLine(); });
        return game;
    });
    if (created)
        applyPupilSettings();
    presentSideWindow(form4_, created);
}

void Form1::mnuChoose_Click() {
    const bool created = ui::ensureWindow(dd_, [this] {
        auto* game = new DD(continentGame_, [this](const DropOutcome& drop) {
            if (!drop.accepted) {
                ++dropsRefused_;
                return;
            }
            dropsAccepted_ = true;
            if (drop.mark)
                run_.writeG2(*drop.mark);
        });
        connect(game, &QObject::destroyed, this, [this] { writeContinentsLine(); });
        game->setDrag(session().settings().drag);
        return game;
    });
    presentSideWindow(dd_, created);
}

void Form1::applyDrag() {
    const pupilsettings::Drag drag = session().settings().drag;
    carry_->setOn(drag == pupilsettings::Drag::Click);
    if (dd_)
        dd_->setDrag(drag);
}

void Form1::putBackCarried() {
    carry_->putBack();
    if (dd_)
        dd_->putBack();
}

void Form1::mnuRules_Click() {
    const bool created = ui::ensureWindow(form3_, [] { return new Form3; });
    presentSideWindow(form3_, created);
}

void Form1::mnuAut_Click() {
    const bool created = ui::ensureWindow(form2_, [] { return new Form2; });
    presentSideWindow(form2_, created);
}

void Form1::presentSideWindow(QWidget* window, bool created) {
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
    if (created) {
        ui::keepTitleBarOnScreen(window, desktop());
        if (lock_)
            lock_->keepAbove(window);
    }
    ui::present(window);
}

void Form1::applyPupilSettings() {
    if (form4_)
        form4_->setPace(session().settings());
}

const WorkArea& Form1::desktop() {
    static const ScreenWorkArea screen;
    return screen;
}

void Form1::deleteSideWindows() {
    // They have no owner, so they would outlive the main window.
    delete form4_.data();
    delete dd_.data();
    delete form3_.data();
    delete form2_.data();
    delete FRes_.data();
}

} // namespace mouse
