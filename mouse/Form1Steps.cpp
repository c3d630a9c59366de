// The main window's steps: showing each one, and the handlers that hand the
// pupil's input to the run and show what it answers.

#include "Form1.h"

#include "CaptionLabel.h"
#include "Clock.h"
#include "Dialogs.h"
#include "DragPlacement.h"
#include "Form1Texts.h"
#include "Picture.h"
#include "PupilSession.h"
#include "RandomSource.h"
#include "RunningButton.h"
#include "Startup.h"
#include "Units.h"
#include "WindowPlacer.h"

#include <QAction>
#include <QLayout>

namespace mouse {

namespace {

// Any button other than left or right, Qt::MiddleButton and the extra buttons alike, is reported
// to the run as Middle.
Button buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return Button::Left;
    case Qt::RightButton:
        return Button::Right;
    default:
        return Button::Middle;
    }
}

// These are the two lines that TaskL and TaskR hand to showButtonTask1, which stores the chosen
// one in LineMouse_ before the surface repaints.
const LineControl kLeftLine{true, 7320, 3480, 8160, 4200};
const LineControl kRightLine{true, 7800, 3360, 8400, 3600};

} // namespace

// Loading starts exactly as the Begin menu command does: clear the window, close any run, ask for
// a name and start the pupil.
void Form1::load() {
    mnuBegin_Click();
}

// This only shows controls and hides none, so anything still visible beforehand stays visible.
void Form1::ShowIntro() {
    for (Picture* image : ui_.Image1)
        image->show();
    ui_.btnNext->show();
    ui_.lblMouseHead->show();
    ui_.lblMouseHead->setCaption(texts::kIntroHead);
    ui_.lblMouseDesc->show();
    // Built up in three steps, as the page's paragraphs were written.
    CaptionLabel* desc = ui_.lblMouseDesc;
    desc->setCaption(texts::kIntroPart1);
    // Each append puts a blank line between parts, giving Part1, a blank line, Part2, a blank
    // line, Part3.
    desc->setCaption(desc->caption() + texts::kCrLf + texts::kCrLf + texts::kIntroPart2);
    desc->setCaption(desc->caption() + texts::kCrLf + texts::kCrLf + texts::kIntroPart3);
}

void Form1::TaskL() {
    showButtonTask1(kLeftLine, texts::kLeftName, texts::kLeftTask1);
}

void Form1::TaskL2() {
    // The button shows the run's current L, so a pupil who comes back to this step sees the score
    // already kept.
    showButtonTask2(texts::kLeftTask2, run_.L());
}

void Form1::TaskR() {
    showButtonTask1(kRightLine, texts::kRightName, texts::kRightTask1);
}

void Form1::TaskR2() {
    showButtonTask2(texts::kRightTask2, run_.R());
}

// Left and right share this step; the same name goes into lblMouse and into the heading.
void Form1::showButtonTask1(const LineControl& line, const QString& name, const QString& task) {
    ui_.lblMouse->show();
    ui_.ImMouse->show();
    // The line is stored before update() so that the repaint it asks for uses the new line.
    LineMouse_ = line;
    surface()->update();
    ui_.lblMouse->setCaption(name);
    ui_.lblMouseHead->show();
    ui_.lblMouseHead->setCaption(name);
    ui_.lblTask->show();
    ui_.lblTask->setCaption(task);
}

// This only swaps lblTask's text and shows btnClick with the score; the controls from step 1 keep
// their state.
void Form1::showButtonTask2(const QString& task, std::int16_t score) {
    ui_.lblTask->setCaption(task);
    ui_.btnClick->show();
    ui_.btnClick->setText(QString::number(score));
}

// Unlike the left and right tasks, this clears the window first.
void Form1::TaskDbl() {
    ClearForm();
    ui_.lblMouseHead->show();
    ui_.lblMouseHead->setCaption(texts::kDblHead);
    ui_.lblTask->show();
    ui_.lblTask->setCaption(texts::kDblTask1);
}

void Form1::TaskDbl2() {
    ui_.lblTask->setCaption(texts::kDblTask2);
    ui_.lblDblClick->show();
    ui_.lblDblClick->setCaption(QString::number(run_.Dbl()));
}

void Form1::TaskMov() {
    ClearForm();
    ui_.lblMouseHead->show();
    ui_.lblMouseHead->setCaption(texts::kMovHead);
    ui_.picMouse->show();
    ui_.lblBox->show();
    ui_.lblTask->show();
    ui_.lblTask->setCaption(texts::kMovTask);
    // A fixed number, not the clock: the re-seed stirs the state, so each
    // turn still gets new places.
    services_.random.reseed(1);

    // DragSizes takes twips, like outerWidthTwips, so widget pixel sizes are converted.
    const auto twipsOf = [](int pixels) { return static_cast<float>(units::twips(pixels)); };
    const DragSizes sizes{outerWidthTwips(),
                          outerHeightTwips(),
                          twipsOf(ui_.lblBox->width()),
                          twipsOf(ui_.lblBox->height()),
                          twipsOf(ui_.picMouse->width()),
                          twipsOf(ui_.picMouse->height())};
    // Four draws are taken in order after the re-seed and go with the sizes to placeBoxAndPicture,
    // which returns both places.
    std::array<double, 4> r{};
    for (double& value : r)
        value = services_.random.next();
    const DragPlacement place = placeBoxAndPicture(sizes, r);
    ui_.picMouse->moveTwips(place.picLeft, place.picTop);
    ui_.lblBox->moveTwips(place.boxLeft, place.boxTop);
}

// Step::None shows nothing, so an Outcome naming it leaves the window as it is.
void Form1::showStep(Step step) {
    switch (step) {
    case Step::None:
        break;
    case Step::Intro:
        ShowIntro();
        break;
    case Step::L:
        TaskL();
        break;
    case Step::L2:
        TaskL2();
        break;
    case Step::R:
        TaskR();
        break;
    case Step::R2:
        TaskR2();
        break;
    case Step::Dbl:
        TaskDbl();
        break;
    case Step::Dbl2:
        TaskDbl2();
        break;
    case Step::Mov:
        TaskMov();
        break;
    }
}

// The parts of an Outcome are applied in a fixed order: dialog, menu, target, task text, clearing,
// next step. ClearForm runs before showStep, so the next step's controls appear after the clearing
// rather than being wiped by it.
void Form1::showOutcome(const Outcome& out) {
    if (out.message == Message::Success)
        services_.dialogs.message(this, texts::kSuccessText, texts::kSuccessTitle, MsgButtons::Ok,
                                  MsgIcon::Exclamation);
    else if (out.message == Message::Error)
        services_.dialogs.message(this, texts::kErrorText, texts::kErrorTitle, MsgButtons::Ok,
                                  MsgIcon::Error);
    // The menus are brought in line with the run after every outcome, whether or not anything was
    // shown.
    syncMenu();
    if (out.target != Target::None) {
        const bool onButton = out.target == Target::Button;
        // Target::None is already excluded here, so any target other than Button means
        // lblDblClick.
        QWidget* target = onButton ? static_cast<QWidget*>(ui_.btnClick) : ui_.lblDblClick;
        if (out.hideTarget)
            target->hide();
        if (out.jump) {
            // The stored place is passed by reference, so the next jump starts from where this one
            // leaves the target.
            jump(target, onButton ? btnClickPlace_ : lblDblClickPlace_);
            if (onButton)
                ui_.btnClick->setText(QString::number(out.score));
            else
                ui_.lblDblClick->setCaption(QString::number(out.score));
        }
    }
    if (out.askForClick)
        ui_.lblTask->setCaption(texts::kMovContinue);
    if (out.clearScreen)
        ClearForm();
    if (out.show)
        showStep(*out.show);
}

void Form1::syncMenu() {
    ui_.mnuLeft->setEnabled(run_.isOpen(Exercise::Left));
    ui_.mnuRight->setEnabled(run_.isOpen(Exercise::Right));
    ui_.mnuDouble->setEnabled(run_.isOpen(Exercise::Double));
    ui_.mnuMove->setEnabled(run_.isOpen(Exercise::Move));
}

void Form1::jump(QWidget* target, TargetPlace& place) {
    // Seeding from seconds since midnight means two jumps within the same second draw the same r1
    // and r2; the old place is also passed to jumpTarget.
    services_.random.reseed(static_cast<std::uint32_t>(services_.clock.secondsSinceMidnight()));
    const double r1 = services_.random.next();
    const double r2 = services_.random.next();
    place = jumpTarget(place, r1, r2, outerWidthTwips(), outerHeightTwips());
    // The place is kept in twips, and units::point converts it to widget coordinates.
    target->move(units::point(place.left, place.top));
}

void Form1::Form_MouseDown(Qt::MouseButton button) {
    input([&] { return run_.pressSurface(buttonOf(button)); });
}

void Form1::Form_Click() {
    input([&] { return run_.clickSurface(); });
}

void Form1::Form_DblClick() {
    input([&] { return run_.doubleClickSurface(); });
}

void Form1::btnClick_MouseDown(Qt::MouseButton button) {
    input([&] { return run_.pressTarget(buttonOf(button)); });
}

void Form1::lblDblClick_DblClick() {
    input([&] { return run_.doubleClickTarget(); });
}

// Drops from anything but picMouse are ignored. This cannot go through input because the picture
// must be moved between noting the visit and showing the outcome.
void Form1::lblBox_DragDrop(QWidget* source, QPoint pos) {
    if (source != ui_.picMouse)
        return;
    const Step before = run_.step();
    const Outcome out = run_.dropOnBox();
    noteVisit(visits_.after(before, out, run_, services_.clock.steadyMs()));
    // The picture's top-left corner goes where the pointer let it go.
    if (out.dropTaken)
        ui_.picMouse->move(ui_.lblBox->pos() + pos);
    showOutcome(out);
}

void Form1::btnNext_Click() {
    input([&] { return run_.nextPage(); });
}

void Form1::chooseStep(Step step) {
    // Choosing a step, the same one too, ends the visit.
    noteVisit(visits_.leave(run_, services_.clock.steadyMs()));
    input([&] { return run_.setStep(step); });
}

void Form1::mnuBegin_Click() {
    ClearForm();
    endRun();
    // Before the window is first shown, as when load calls this, the dialogs get no parent.
    QWidget* parent = isVisible() ? this : nullptr;
    // A line of the last pupil that could not be saved is told now, between
    // two pupils.
    session().tellFailure(parent, texts::kResultsTitle);
    const QString name = session().askName(parent, kNamePrompt, kNameTitle);
    // A pupil with a size of their own: the window is laid out again at it,
    // and the last pupil's side windows close, to open again at it.
    const int before = units::scalePercent();
    // applySize's result is compared with the percentage read before it, so the window is laid out
    // again only when the scale actually changes.
    if (startup::applySize(session().settings().size) != before) {
        deleteSideWindows();
        layOut();
        // The window takes its new size now, so that it is kept on the
        // screen at that size.
        layout()->activate();
        if (isVisible())
            placer_->apply();
    }
    // The pupil picked may have settings of their own.
    applyDrag();
    applyPupilSettings();
    input([&] { return run_.newPupil(name); });
}

// This is the common path for every handler: note the step, run the operation, log any finished
// visit, then show the outcome. The step is read first so that visits_.after can see whether it
// changed.
template <typename Operation> void Form1::input(Operation&& operation) {
    const Step before = run_.step();
    const Outcome out = operation();
    noteVisit(visits_.after(before, out, run_, services_.clock.steadyMs()));
    showOutcome(out);
}

void Form1::noteVisit(const std::optional<VisitLine>& line) {
    if (!line)
        return;
    results::Activity activity;
    activity.activity = activityName(line->exercise);
    activity.score = line->score;
    activity.errors = line->errors;
    // Milliseconds become seconds with a fraction: 2500 ms is written as 2.5.
    activity.seconds = static_cast<double>(line->milliseconds) / 1000.0;
    session().write(activity);
}

void Form1::writeCatchLine() {
    // Zero hits write nothing. The counter is reset before the write, so a second call in a row
    // writes nothing either.
    if (catchHits_ <= 0)
        return;
    results::Activity activity;
    activity.activity = QStringLiteral("catch");
    activity.score = catchHits_;
    catchHits_ = 0;
    session().write(activity);
}

void Form1::writeContinentsLine() {
    // A line is written only after at least one accepted drop; refused drops alone are not
    // written, and both counters are reset.
    if (!dropsAccepted_)
        return;
    results::Activity activity;
    activity.activity = QStringLiteral("continents");
    activity.score = run_.G2();
    activity.errors = dropsRefused_;
    dropsAccepted_ = false;
    dropsRefused_ = 0;
    session().write(activity);
}

void Form1::endRun() {
    // The open visit is written first, then the catch line, then the continents line, each only if
    // it has something to write.
    noteVisit(visits_.leave(run_, services_.clock.steadyMs()));
    writeCatchLine();
    writeContinentsLine();
}

void Form1::mnuExit_Click() {
    // Only Ok emits quitRequested; Cancel, or closing the dialog, leaves everything as it was.
    if (services_.dialogs.message(this, texts::kExitText, texts::kExitTitle, MsgButtons::OkCancel,
                                  MsgIcon::Exclamation) == MsgResult::Ok)
        emit quitRequested();
}

} // namespace mouse
