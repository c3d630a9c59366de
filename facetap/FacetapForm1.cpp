/*
 * Builds the face game's window and passes each click, press and timer tick to FaceGame. Every
 * Outcome goes through apply(): showView() matches the pictures, buttons and the three timers to
 * the View, and the event then queues the cheating warning, writes the class-record line and asks
 * the result question, or quits. In the classroom mode "Нет" returns to "Старт", and the next
 * start asks the next pupil's name and re-applies the pace. A game left unfinished is written
 * once, at unload.
 */
#include "FacetapForm1.h"

#include "CaptionLabel.h"
#include "ClassroomLock.h"
#include "Colour.h"
#include "Dialogs.h"
#include "Picture.h"
#include "PupilSession.h"
#include "Startup.h"
#include "Units.h"
#include "WindowPlacer.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace facetap {

namespace {
const QString kCaption = QStringLiteral("Щёлкоша   ver. 2.0");
// The designed client area; the window is then made to fill the work area.
constexpr int kClientWidth = 9375;
constexpr int kClientHeight = 6360;
const QString kFaceTip = QStringLiteral(" Ой - ой - ой ");
const QString kCheatText = QStringLiteral("    Щёлкайте только левой кнопкой    ");
const QString kCheatTitle = QStringLiteral("Обнаружена попытка обмана");
const QString kResultTitle = QStringLiteral("Ознакомьтесь со своим результатом");
constexpr int kTurnMs = 3000; // Timer1: how long a face stays before it moves on
const std::array<QString, 3> kFacePictures = {QStringLiteral(":/pictures/face_grin_a.svg"),
                                              QStringLiteral(":/pictures/face_grin_b.svg"),
                                              QStringLiteral(":/pictures/face_red_frown.svg")};

// Enabling a timer that already runs leaves its count alone.
void enable(QTimer* timer, bool on) {
    // Without this check, each placement tick, which keeps Placement on, would restart Timer1 and
    // push the next placement back. A stopped timer, once enabled, counts a whole interval.
    if (on && !timer->isActive())
        timer->start();
    else if (!on && timer->isActive())
        timer->stop();
}

// Buttons held at the press are added up, so left with right gives 3, which FaceGame::press treats
// as cheating.
int buttonCode(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? kLeft : 0) +
           (buttons.testFlag(Qt::RightButton) ? kRight : 0) +
           (buttons.testFlag(Qt::MiddleButton) ? kMiddle : 0);
}

// The timer is parented to the window, so it goes with it, and it is left stopped until showView()
// enables it.
QTimer* makeTimer(QObject* parent, const char* name, int ms) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(ms);
    return timer;
}
} // namespace

QColor Form1::startBackground() {
    return colour::bgr(0x00C0FFFF);
}
QColor Form1::startText() {
    return QColor(0, 0, 0);
}

// The order matters: the timers must exist before applyPace() sets Timer1, and Form_Load() places
// the window and gives the game its area before any placement can tick.
Form1::Form1(Services services) : services_(std::move(services)) {
    setObjectName(QStringLiteral("Form1"));
    setFont(ui::font(QStringLiteral("MS Sans Serif"), 8));
    ui::setFixedWindow(this, kCaption, units::size(kClientWidth, kClientHeight));
    ui::setBackground(this, colour::bgr(0x00008000));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/pc_mouse_angle.svg")));

    // The site link: only when the build was given the site's address; else
    // the label stays empty and does nothing.
    const QString site = services_.aboutState.addresses.site;
    Label6 = new CaptionLabel(this, QStringLiteral("Label6"));
    Label6->setGeometryTwips(90, 60, 1485, 225);
    Label6->setCaption(services_.aboutState.addresses.siteCaption());
    Label6->setTransparent();
    Label6->setTextColour(colour::bgr(0x00FF0000));
    Label6->setWordWrap(false);
    if (!site.isEmpty()) {
        Label6->setCursor(Qt::PointingHandCursor);
        Label6->setToolTip(abouttext::kSiteTip);
        connect(Label6, &CaptionLabel::clicked, this, [this](Qt::MouseButton button) {
            if (button == Qt::LeftButton)
                Label6_Click();
        });
    }

    Command1 = new QPushButton(QStringLiteral("Старт"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(units::rect(6195, 3840, 2940, 1335));
    Command1->setFont(ui::font(QStringLiteral("Times New Roman"), 36, true));
    QPalette yellow = Command1->palette();
    yellow.setColor(QPalette::Button, startBackground());
    yellow.setColor(QPalette::ButtonText, startText());
    Command1->setPalette(yellow);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    Command2 = new QPushButton(QStringLiteral("Помощь"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(units::rect(105, 75, 1470, 360));
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    setTabOrder(Command1, Command2);

    // All three pictures share the design place and size and start hidden. The index captured in
    // the lambda tells press() which picture was hit, and it matches View::faces.
    for (int i = 0; i < kFaces; ++i) {
        auto* face = new Picture(this, QStringLiteral("Image1_%1").arg(i));
        face->setGeometry(QRect(units::point(kFaceDesignPlace), units::size(960, 960)));
        face->setPicture(kFacePictures[static_cast<std::size_t>(i)]);
        face->setTransparent();
        face->setToolTip(kFaceTip);
        face->hide();
        connect(face, &CaptionLabel::pressed, this,
                [this, i](Qt::MouseButton, Qt::MouseButtons buttons) {
                    Image1_MouseDown(i, buttonCode(buttons));
                });
        Image1[static_cast<std::size_t>(i)] = face;
    }

    // Timer2 hides the grins 200 ms after a press, and Timer3 flips the grin picture every 250 ms.
    Timer1 = makeTimer(this, "Timer1", kTurnMs);
    Timer2 = makeTimer(this, "Timer2", 200);
    Timer3 = makeTimer(this, "Timer3", 250);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    connect(Timer3, &QTimer::timeout, this, &Form1::Timer3_Timer);
    applyPace();

    if (services_.session.settings().kiosk)
        lock_ = new ClassroomLock(this, colour::bgr(0x00008000), services_.dialogs, kCaption);

    Form_Load();
    Command1->setFocus();
}

// Only the turns are slowed: the grin animation and the hit face's short
// flash neither move the face nor limit the pupil's time.
void Form1::applyPace() {
    Timer1->setInterval(pupilsettings::pacedInterval(kTurnMs, services_.session.settings()));
}

Form1::~Form1() {
    AboutWindow::unload(aboutWindow_);
}

// The outer rectangle, frame included, is the work area; the faces are placed
// within the client area that leaves.
void Form1::Form_Load() {
    // The placer takes the work area itself as the outer rectangle. Its callback passes the client
    // size that is left to setArea(), so faces are placed within the client area and not under the
    // frame.
    placer_ = new ui::WindowPlacer(
        this, services_.workArea, [](const QMargins&, const QRect& area) { return area; },
        ui::WindowPlacer::Size::Fit, ui::WindowPlacer::Moves::Pinned);
    placer_->setOnPlaced(
        [this](const QSize& client) { game_.setArea(client.width(), client.height()); });
    placer_->apply();
}

QRect Form1::placedOuter() const {
    return placer_->outer();
}

QSize Form1::designOuterTwips() {
    return startup::designOuter(QSize(kClientWidth, kClientHeight), false);
}

void Form1::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

// A press on the window's own area, outside the faces and buttons, counts through pressBeside().
void Form1::mousePressEvent(QMouseEvent* event) {
    apply(game_.pressBeside(buttonCode(event->buttons())));
    QWidget::mousePressEvent(event);
}

void Form1::Form_Unload() {
    // A game left before its end is a line with the hits so far.
    if (!closed_ && game_.playing())
        writeGame(game_.hits(), std::nullopt, game_.errors());
    // This is set before the timers stop, so a second unload writes no second line and showView()
    // starts no timer again.
    closed_ = true;
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    AboutWindow::unload(aboutWindow_);
}

void Form1::showView(const View& view) {
    const QPoint at = units::point(view.at);
    for (int i = 0; i < kFaces; ++i) {
        const bool shown = view.faces[static_cast<std::size_t>(i)];
        Picture* face = Image1[static_cast<std::size_t>(i)];
        // A face is hidden before it moves and shown only after, so it never appears at its old
        // place.
        if (!shown)
            face->hide();
        face->move(at);
        if (shown)
            face->show();
    }
    Command1->setVisible(view.buttons);
    Command2->setVisible(view.buttons);
    // After unload, pictures and buttons still follow the game, but the timers stay stopped.
    if (closed_)
        return;
    enable(Timer1, view.timerOn(Timer::Placement));
    enable(Timer2, view.timerOn(Timer::HideGrin));
    enable(Timer3, view.timerOn(Timer::Animation));
}

void Form1::apply(const Outcome& outcome) {
    showView(outcome.view);
    switch (outcome.event) {
    case Event::Cheating:
        // Opened once the press is over, not from inside it.
        if (!warningPending_) {
            warningPending_ = true;
            QMetaObject::invokeMethod(this, &Form1::warnCheating, Qt::QueuedConnection);
        }
        break;
    case Event::GameOver:
        // The class-record line is written before the result question, so it is kept whatever the
        // answer.
        if (outcome.result) {
            writeGame(outcome.result->hits, markNumber(outcome.result->hits),
                      outcome.result->errors);
            showResult(*outcome.result);
        }
        break;
    case Event::End:
        AboutWindow::unload(aboutWindow_);
        if (services_.quit)
            services_.quit();
        break;
    case Event::None:
    case Event::Hit:
    case Event::NoCount:
        break;
    }
}

void Form1::Command1_Click() {
    // The flag is set only when the classroom mode's "Нет" was answered. The new pupil's settings
    // can change the pace, so Timer1 is set again.
    if (nextPupil_) {
        nextPupil_ = false;
        services_.session.askNameFromList(this);
        applyPace();
    }
    gameStartMs_ = services_.clock.steadyMs();
    apply(game_.start());
}

void Form1::writeGame(int hits, std::optional<int> mark, int errors) {
    results::Activity activity;
    activity.activity = QStringLiteral("faces");
    // The score is capped at 30, and a game with no hit, or one left unfinished, has no mark.
    activity.score = countedHits(hits);
    if (mark)
        activity.mark = QString::number(*mark);
    activity.errors = errors;
    // The seconds come from the steady clock since "Старт" or "Да": 45000 ms give 45.0.
    activity.seconds = static_cast<double>(services_.clock.steadyMs() - gameStartMs_) / 1000.0;
    services_.session.write(activity);
}

void Form1::Command2_Click() {
    AboutWindow* about =
        AboutWindow::showOnce(aboutWindow_, facetapAbout(),
                              {services_.aboutState, services_.browsers, services_.workArea});
    // In the classroom mode the lock's cover would otherwise hide the about window.
    if (lock_)
        lock_->keepAbove(about);
}

void Form1::Label6_Click() {
    links::OpenLink(services_.aboutState.addresses.site, Browser, services_.browsers);
}

void Form1::Image1_MouseDown(int index, int buttons) {
    apply(game_.press(index, buttons));
}

void Form1::warnCheating() {
    // The message is modal, and Placement restarts only once it closes, so the face keeps its
    // place for a whole new period.
    services_.dialogs.message(this, kCheatText, kCheatTitle, MsgButtons::Ok, MsgIcon::None);
    warningPending_ = false;
    apply(game_.warningClosed());
}

void Form1::Timer1_Timer() {
    apply(game_.placementTick(services_.random, services_.clock));
}

void Form1::Timer2_Timer() {
    apply(game_.hideGrinTick());
}

void Form1::Timer3_Timer() {
    apply(game_.animationTick());
}

void Form1::showResult(const Result& result) {
    const MsgResult answer = services_.dialogs.message(this, result.verdict, kResultTitle,
                                                       MsgButtons::YesNo, MsgIcon::None);
    // The window can be closed while the question is open; Form_Unload() has then run and nothing
    // more is done.
    if (closed_)
        return;
    // A line that could not be saved is told after the result, not during
    // a game.
    services_.session.tellFailure(this, QStringLiteral("Результаты"));
    // The next game's seconds count from the answer, not from the first "Старт".
    if (answer == MsgResult::Yes)
        gameStartMs_ = services_.clock.steadyMs();
    if (answer != MsgResult::Yes && lock_) {
        // The program stays for the next pupil.
        nextPupil_ = true;
        apply(game_.backToStart());
        Command1->setFocus();
        return;
    }
    // "Да" resets the counts and restarts the placements; "Нет" outside the classroom mode ends
    // the program through Event::End.
    apply(game_.answer(answer == MsgResult::Yes));
}

} // namespace facetap
