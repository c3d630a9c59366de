#include "Form1.h"

#include "CaptionLabel.h"
#include "Clock.h"
#include "Colour.h"
#include "Credits.h"
#include "Dialogs.h"
#include "Picture.h"
#include "RandomSource.h"
#include "Rules.h"
#include "Startup.h"
#include "Units.h"
#include "WorkArea.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPushButton>
#include <QWindow>

namespace facetap {

namespace {
const QString kCaption = QStringLiteral("Щёлкоша   ver. 2.0");
const QString kFaceTip = QStringLiteral(" Ой - ой - ой ");
const QString kCheatText = QStringLiteral("    Щёлкайте только левой кнопкой    ");
const QString kCheatTitle = QStringLiteral("Обнаружена попытка обмана");
const QString kResultTitle = QStringLiteral("Ознакомьтесь со своим результатом");
const std::array<QString, 3> kFaces = {QStringLiteral(":/pictures/face_grin_a.svg"),
                                       QStringLiteral(":/pictures/face_grin_b.svg"),
                                       QStringLiteral(":/pictures/face_red_frown.svg")};

// Enabling a timer that already runs leaves its count alone.
void enable(QTimer& timer) {
    if (!timer.isActive())
        timer.start();
}

int buttonCode(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) +
           (buttons.testFlag(Qt::RightButton) ? 2 : 0) +
           (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}
} // namespace

Form1::Form1(Services services) : services_(std::move(services)) {
    setObjectName(QStringLiteral("Form1"));
    setFont(ui::font(QStringLiteral("MS Sans Serif"), 8));
    ui::setFixedWindow(this, kCaption, units::size(9375, 6360));
    ui::setBackground(this, colour::bgr(0x00008000));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/pc_mouse_angle.svg")));

    Label6 = new CaptionLabel(this, QStringLiteral("Label6"));
    Label6->setGeometryTwips(90, 60, 1485, 225);
    Label6->setCaption(credits::kSiteCaption);
    Label6->setTransparent();
    Label6->setTextColour(colour::bgr(0x00FF0000));
    Label6->setWordWrap(false);
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->setToolTip(abouttext::kSiteTip);
    connect(Label6, &CaptionLabel::clicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            onLabel6Click();
    });

    Command1 = new QPushButton(QStringLiteral("Старт"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(units::rect(6195, 3840, 2940, 1335));
    Command1->setFont(ui::font(QStringLiteral("Times New Roman"), 36, true));
    QPalette yellow = Command1->palette();
    yellow.setColor(QPalette::Button, colour::bgr(0x00C0FFFF));
    Command1->setPalette(yellow);
    connect(Command1, &QPushButton::clicked, this, &Form1::onCommand1Click);

    Command2 = new QPushButton(QStringLiteral("Помощь"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(units::rect(105, 75, 1470, 360));
    connect(Command2, &QPushButton::clicked, this, &Form1::onCommand2Click);
    setTabOrder(Command1, Command2);

    for (int i = 0; i < 3; ++i) {
        auto* face = new Picture(this, QStringLiteral("Image1_%1").arg(i));
        face->setGeometryTwips(4320, 3525, 960, 960);
        face->setPicture(kFaces[static_cast<std::size_t>(i)]);
        face->setTransparent();
        face->setToolTip(kFaceTip);
        face->hide();
        connect(face, &CaptionLabel::pressed, this,
                [this, i](Qt::MouseButton, Qt::MouseButtons buttons) {
                    onImage1MouseDown(i, buttonCode(buttons));
                });
        Image1[static_cast<std::size_t>(i)] = face;
    }

    Timer1.setInterval(3000);
    Timer2.setInterval(200);
    Timer3.setInterval(250);
    connect(&Timer1, &QTimer::timeout, this, &Form1::onTimer1);
    connect(&Timer2, &QTimer::timeout, this, &Form1::onTimer2);
    connect(&Timer3, &QTimer::timeout, this, &Form1::onTimer3);

    load();
    Command1->setFocus();
}

Form1::~Form1() {
    about::unload(aboutWindow_);
}

void Form1::load() {
    Turns = 0;
    Hits = 0;
    Frame = 0;
    const WindowFit fit = fitToWorkArea(services_.workArea.pixels());
    fit_ = fit.outer;
    AreaW = fit.areaW;
    AreaH = fit.areaH;
    applyFit();
}

// The outer rectangle, frame included, is the work area; the frame's size is
// known only once the window is on the screen.
void Form1::applyFit() {
    QMargins frame;
    if (const QWindow* handle = windowHandle())
        frame = handle->frameMargins();
    setFixedSize(qMax(1, fit_.width() - frame.left() - frame.right()),
                 qMax(1, fit_.height() - frame.top() - frame.bottom()));
    move(fit_.topLeft());
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refits_ = 0;
    applyFit();
}

// The window cannot be moved away from the work area: it goes back.
void Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!isVisible() || frameGeometry().topLeft() == fit_.topLeft()) {
        refits_ = 0;
        return;
    }
    if (refits_++ < 10)
        QMetaObject::invokeMethod(this, &Form1::applyFit, Qt::QueuedConnection);
}

void Form1::closeEvent(QCloseEvent* event) {
    closed_ = true;
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    about::unload(aboutWindow_);
    event->accept();
}

void Form1::onCommand1Click() {
    enable(Timer1);
    enable(Timer3);
    Command1->hide();
    Command2->hide();
}

void Form1::onCommand2Click() {
    about::showOnce(aboutWindow_, facetapAbout(), services_.aboutState, services_.browsers);
}

void Form1::onLabel6Click() {
    links::OpenLink(about::siteAddress(), Browser, services_.browsers);
}

void Form1::onImage1MouseDown(int index, int button) {
    if (button == 2 || button == 3) {
        // The face keeps its place while the warning is open and for a whole
        // period after it.
        Timer1.stop();
        if (!warningPending_) {
            warningPending_ = true;
            // Opened once the press is over, not from inside it.
            QMetaObject::invokeMethod(this, &Form1::warnCheating, Qt::QueuedConnection);
        }
        return;
    }
    if (button != 1)
        return;
    if (index == 0 || index == 1) {
        ++Hits;
        Image1[0]->hide();
        Image1[1]->hide();
        Image1[2]->show();
        Timer3.stop();
    }
    enable(Timer2);
}

void Form1::warnCheating() {
    services_.dialogs.message(this, kCheatText, kCheatTitle, MsgButtons::Ok, MsgIcon::None);
    warningPending_ = false;
    if (!closed_)
        Timer1.start();
}

void Form1::onTimer1() {
    services_.random.reseed(
        static_cast<std::uint32_t>(services_.clock.timeOfDay().msecsSinceStartOfDay()));
    ++Turns;
    if (Turns > kPlacements) {
        endGame();
        return;
    }
    const double r1 = services_.random.next();
    const double r2 = services_.random.next();
    const FacePlace place = placeFace(r1, r2, AreaW, AreaH);
    FaceX = place.x;
    FaceY = place.y;
    for (Picture* face : Image1) {
        face->hide();
        face->move(units::point(FaceX, FaceY));
    }
    enable(Timer3);
}

void Form1::onTimer2() {
    Image1[0]->hide();
    Image1[1]->hide();
    Timer2.stop();
}

void Form1::onTimer3() {
    Image1[static_cast<std::size_t>(Frame)]->hide();
    Frame = Frame == 0 ? 1 : 0;
    Image1[static_cast<std::size_t>(Frame)]->show();
}

void Form1::endGame() {
    for (Picture* face : Image1)
        face->hide();
    Timer1.stop();
    Timer3.stop();
    Mark = markFor(Hits);
    Verdict = verdictFor(Hits, Mark);
    const MsgResult answer =
        services_.dialogs.message(this, Verdict, kResultTitle, MsgButtons::YesNo, MsgIcon::None);
    if (closed_)
        return;
    if (answer == MsgResult::Yes) {
        Turns = 0;
        Hits = 0;
        Timer1.start();
        return;
    }
    about::unload(aboutWindow_);
    if (services_.quit)
        services_.quit();
}

} // namespace facetap
