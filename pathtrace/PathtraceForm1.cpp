#include "PathtraceForm1.h"

#include "AboutVariant.h"
#include "CaptionLabel.h"
#include "ClassroomLock.h"
#include "Dialogs.h"
#include "PupilSession.h"
#include "Startup.h"
#include "Units.h"
#include "WindowPlacer.h"
#include "WorkArea.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace pathtrace {

namespace {
// A label whose look is part of the window's picture: the scene draws it
// under the path, so the widget itself paints nothing and only takes clicks.
class DrawnLabel final : public CaptionLabel {
public:
    using CaptionLabel::CaptionLabel;

protected:
    void paintEvent(QPaintEvent*) override {}
};
} // namespace

QString Form1::winMessage() {
    return QStringLiteral(
        "Молодец, Вы прошли испытание\r\n\r\n               Позовите преподавателя");
}

// An empty title would show the program's file name instead.
QString Form1::winTitle() {
    return QStringLiteral("Вилюшка");
}

Form1::Form1(Services services) : services_(services) {
    setObjectName(QStringLiteral("Form1"));
    ui::setFixedWindow(this, QStringLiteral("Вилюшка   ver. 4.0"),
                       units::size(kClientArea.width, kClientArea.height),
                       ui::Frame::FixedWithMinimise);
    setWindowIcon(QIcon(QStringLiteral(":/pathtrace/pc_mouse_angle.svg")));
    ui::setBackground(this, ::colour::bgr(palette::kBlue));
    // The picture covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);

    Label1 = new DrawnLabel(this, QStringLiteral("Label1"));
    Label1->setGeometry(units::rect(kStartLabelPlace));
    Label1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // While disabled the label passes movements on to the window; without
    // tracking of its own Qt would drop those made with no button held.
    Label1->setMouseTracking(true);
    connect(Label1, &CaptionLabel::clicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            Label1_Click();
    });

    Label5 = new DrawnLabel(this, QStringLiteral("Label5"));
    Label5->setGeometry(units::rect(kHelpLabelPlace));
    Label5->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Label5->setFont(Scene::helpLabelFont());
    Label5->setCaption(helpCaption());
    connect(Label5, &CaptionLabel::clicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            Label5_Click();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    Timer1->start();

    if (services_.session.settings().kiosk)
        lock_ =
            new ClassroomLock(this, ::colour::bgr(palette::kBlue), services_.dialogs, winTitle());

    // Centred on the work area, and kept there: the title bar does not move it.
    placer_ = ui::centre(this, services_.workArea, ui::WindowPlacer::Moves::Pinned);
    placer_->apply();

    draw(shown_);
}

// The about window has no owner; it goes with the game window.
Form1::~Form1() {
    delete aboutWindow_.data();
}

QRect Form1::placedOuter() const {
    return placer_->outer();
}

QSize Form1::designOuterTwips() {
    return startup::designOuter(QSize(kClientArea.width, kClientArea.height), false);
}

void Form1::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

void Form1::Form_Unload() {
    writeLine(tally_.closed(services_.session.clock().steadyMs()));
    AboutWindow::unload(aboutWindow_);
}

void Form1::writeLine(const std::optional<PathLine>& line) {
    if (!line)
        return;
    results::Activity activity;
    activity.activity = QStringLiteral("path");
    activity.score = line->score;
    activity.errors = line->errors;
    activity.seconds = static_cast<double>(line->milliseconds) / 1000.0;
    services_.session.write(activity);
}

void Form1::draw(const View& view) {
    shown_ = view;
    const QPalette pal = palette();
    scene_.draw(view, HelpLook{pal.color(QPalette::Button), pal.color(QPalette::ButtonText)});

    const QString caption = captionText(view.caption);
    if (Label1->caption() != caption)
        Label1->setCaption(caption);
    const QFont captionFont = Scene::startLabelFont(view.captionPoints);
    if (Label1->font().pointSizeF() != captionFont.pointSizeF())
        Label1->setFont(captionFont);
    Label1->setEnabled(view.labelEnabled);
    Label5->setVisible(view.helpShown);
    update();
}

void Form1::showView(const View& view) {
    if (view != shown_)
        draw(view);
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), scene_.image());
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    Form_MouseMove(
        QPoint(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y()))));
}

void Form1::Form_MouseMove(QPoint pos) {
    // The win message is open: the game waits for it to close.
    if (winShowing_)
        return;
    // The picture as it stands when the movement arrives; what this handler
    // changes is drawn once it has finished.
    Outcome outcome = game_.move(scene_.colourAt(pos));
    writeLine(tally_.note(outcome, game_.step(), services_.session.clock().steadyMs()));
    if (outcome.event == Event::Won) {
        QPointer<Form1> self(this);
        winShowing_ = true;
        services_.dialogs.message(this, winMessage(), winTitle(), MsgButtons::Ok, MsgIcon::None);
        if (!self)
            return;
        winShowing_ = false;
        // A line that could not be saved is told after the win, not during a game.
        services_.session.tellFailure(this, QStringLiteral("Результаты"));
        if (!self)
            return;
        outcome = game_.resetGame();
    }
    showView(outcome.view);
}

void Form1::Label1_Click() {
    const Outcome outcome = game_.start();
    writeLine(tally_.note(outcome, game_.step(), services_.session.clock().steadyMs()));
    showView(outcome.view);
}

void Form1::Label5_Click() {
    if (!shown_.helpShown)
        return;
    AboutWindow* about =
        AboutWindow::showOnce(aboutWindow_, pathtraceAbout(),
                              {services_.aboutState, services_.browsers, services_.workArea});
    if (lock_)
        lock_->keepAbove(about);
}

void Form1::Timer1_Timer() {
    showView(game_.tick().view);
}

} // namespace pathtrace
