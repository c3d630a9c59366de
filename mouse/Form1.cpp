// The main window's controls and menu.

#include "Form1.h"
#include "WindowPlacer.h"

#include "CaptionLabel.h"
#include "ClassroomLock.h"
#include "ClickCarry.h"
#include "Colour.h"
#include "Form1Texts.h"
#include "Picture.h"
#include "PupilSession.h"
#include "ResultsStore.h"
#include "RunningButton.h"
#include "Startup.h"
#include "Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

namespace mouse {

namespace {

// Used both for `picMouse` and for the window icon.
const QString kGreyMouse = QStringLiteral(":/mouse/pictures/grey_mouse.svg");
constexpr std::uint32_t kGreen = 0x0000FF00;
constexpr std::uint32_t kOrange = 0x000080FF;
// The client area, under the menu bar.
constexpr int kClientWidth = 10704;
// In twips. `layOut` fixes the surface to this size, and `designOuterTwips` derives the outer size
// from it.
constexpr int kClientHeight = 7764;

// Corner pictures of the introduction page and their design places.
struct Corner {
    const char* picture;
    double left, top, width, height;
};
// The index matches `ui_.Image1`. `ClearForm` moves each picture back to the place listed here.
const std::array<Corner, 4> kCorners{{
    {"grey_mouse.svg", 120, 6960, 732, 732},
    {"pc_mouse_front.svg", 360, 120, 732, 732},
    {"pc_mouse_grey.svg", 9720, 6960, 972, 852},
    {"pc_mouse_angle.svg", 9480, 0, 972, 972},
}};

} // namespace

// The client area. Only presses on its free surface reach it: every visible
// control keeps its own mouse events.
class FormSurface : public QWidget {
public:
    explicit FormSurface(Form1* form) : QWidget(form), form_(form) {}

protected:
    // The press is reported at once, with its button. `pressed_` remembers it so that the release
    // can count as a click.
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = true;
        form_->Form_MouseDown(event->button());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A click needs a press on the surface and a release inside it. Pressing and then moving
        // out before releasing gives no click.
        const bool click = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click)
            form_->Form_Click();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        // The second press of a double click is only a double click.
        pressed_ = false;
        form_->Form_DblClick();
    }
    void paintEvent(QPaintEvent*) override {
        // Nothing is drawn while the line is hidden. Its ends are stored in twips and converted to
        // pixels by `units::point`.
        const LineControl& line = form_->LineMouse();
        if (!line.visible)
            return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, units::pixels(1)));
        painter.drawLine(units::point(line.x1, line.y1), units::point(line.x2, line.y2));
    }

private:
    Form1* form_;
    bool pressed_ = false;
};

// The surface comes before the controls, because they are its children. The menu is built before
// the loop below, because `findChildren` finds only the menus that exist by then. `carry_` is made
// after `buildControls` has created `picMouse`.
Form1::Form1(TrainerServices services, QWidget* parent) : QMainWindow(parent), services_(services) {
    surface_ = new FormSurface(this);
    setCentralWidget(surface_);
    // Only the box takes drops. Qt 6.8's main windows take them by default
    // (for dock widgets, which this window has none of).
    setAcceptDrops(false);
    ui::setBackground(surface_, colour::bgr(kGreen));
    buildControls();
    buildMenu();
    layOut();
    // Only `picMouse` is given to the carrier.
    carry_ = new ClickCarry(this);
    carry_->add(ui_.picMouse);
    // A menu opened or a command chosen puts a carried picture back before
    // the command runs: a menu's `triggered` comes before the command's own.
    const QList<QMenu*> menus = menuBar()->findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        connect(menu, &QMenu::aboutToShow, this, &Form1::putBackCarried);
        connect(menu, &QMenu::triggered, this, &Form1::putBackCarried);
    }
    applyDrag();
    ui::setFixedMainWindow(this, texts::kCaption, units::size(kClientWidth, kClientHeight));
    setWindowIcon(QIcon(kGreyMouse));
    // The kiosk setting adds the lock, hides "exit" together with its separator, and pins the
    // window centred. Otherwise the window may be moved, but its title bar is kept on the desktop.
    if (services_.session.settings().kiosk) {
        // The classroom mode: only the teacher ends the program.
        lock_ =
            new ClassroomLock(this, colour::bgr(0x0000FF00), services_.dialogs, texts::kCaption);
        ui_.mnuExit->setVisible(false);
        exitSeparator_->setVisible(false);
        // The size is brought up to date after the exit item is hidden, so the window is centred
        // at the size it will have.
        adjustSize(); // the size it is centred at
        placer_ = ui::centre(this, desktop(), ui::WindowPlacer::Moves::Pinned);
    } else {
        placer_ = ui::keepTitleBarOnScreen(this, desktop());
    }
}

QSize Form1::designOuterTwips() {
    return startup::designOuter(QSize(kClientWidth, kClientHeight), true);
}

Form1::~Form1() {
    // The program's end ends the pupil's run.
    endRun();
    // The run is ended first, then the side windows are deleted.
    deleteSideWindows();
}

results::Appender& Form1::appender() {
    return services_.session.appender();
}

QWidget* Form1::surface() const {
    return surface_;
}

float Form1::outerWidthTwips() const {
    // `frameGeometry` includes the frame and the title bar; its pixels are converted to twips.
    return static_cast<float>(units::twips(frameGeometry().width()));
}

float Form1::outerHeightTwips() const {
    return static_cast<float>(units::twips(frameGeometry().height()));
}

// Only creates the controls and sets their fixed looks and connections. Places and fonts are set
// in `layOut`, so that they can be set again for another pupil.
void Form1::buildControls() {
    const QColor green = colour::bgr(kGreen);
    const QColor darkRed = colour::bgr(0x000000C0);
    const QColor orange = colour::bgr(kOrange);

    auto* head = new CaptionLabel(surface_, QStringLiteral("lblMouseHead"));
    head->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    head->setTextColour(darkRed);
    head->setBackground(green);
    ui_.lblMouseHead = head;

    auto* desc = new CaptionLabel(surface_, QStringLiteral("lblMouseDesc"));
    desc->setTextColour(darkRed);
    desc->setBackground(green);
    ui_.lblMouseDesc = desc;

    auto* task = new CaptionLabel(surface_, QStringLiteral("lblTask"));
    task->setBackground(green);
    ui_.lblTask = task;

    auto* name = new CaptionLabel(surface_, QStringLiteral("lblMouse"));
    name->setBackground(colour::bgr(0x0000FFFF));
    ui_.lblMouse = name;

    ui_.ImMouse = new Picture(surface_, QStringLiteral("ImMouse"));
    ui_.ImMouse->setPicture(QStringLiteral(":/mouse/pictures/pc_mouse_angle.svg"));

    // `NoFocus` keeps the button from ever taking keyboard focus. Its `mouseDown` passes on which
    // button was pressed.
    auto* button = new RunningButton(QStringLiteral("0"), surface_);
    button->setObjectName(QStringLiteral("btnClick"));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &RunningButton::mouseDown, this, &Form1::btnClick_MouseDown);
    ui_.btnClick = button;

    auto* square = new CaptionLabel(surface_, QStringLiteral("lblDblClick"));
    square->setCaption(QStringLiteral("0"));
    square->setBackground(orange);
    square->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    connect(square, &CaptionLabel::doubleClicked, this, &Form1::lblDblClick_DblClick);
    ui_.lblDblClick = square;

    auto* box = new CaptionLabel(surface_, QStringLiteral("lblBox"));
    box->setCaption(texts::kBox);
    box->setBackground(colour::bgr(0x00C0E0FF));
    box->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    connect(box, &CaptionLabel::dropped, this, &Form1::lblBox_DragDrop);
    ui_.lblBox = box;

    // Made after the box, so that a picture dropped into it lies on top.
    auto* picture = new Picture(surface_, QStringLiteral("picMouse"));
    picture->setBackground(colour::bgr(0x00FFFFFF));
    picture->setPicture(kGreyMouse, Picture::Fit::KeepAspect);
    picture->setAutoDrag(true);
    picture->setCursor(Qt::OpenHandCursor);
    // The box refuses a drop from any widget other than `picMouse`.
    box->setDropFilter([picture](QWidget* source) { return source == picture; });
    ui_.picMouse = picture;

    auto* next = new QPushButton(QStringLiteral(">"), surface_);
    next->setObjectName(QStringLiteral("btnNext"));
    connect(next, &QPushButton::clicked, this, &Form1::btnNext_Click);
    ui_.btnNext = next;

    // `Image1` and `kCorners` both have four entries, so `kCorners[i]` is always in range.
    for (std::size_t i = 0; i < ui_.Image1.size(); ++i) {
        const Corner& c = kCorners[i];
        auto* image = new Picture(surface_, QStringLiteral("Image1_%1").arg(i));
        image->setPicture(QStringLiteral(":/mouse/pictures/") + QLatin1String(c.picture));
        ui_.Image1[i] = image;
    }
}

// Places and fonts at the pupils' size: when the window is made, and again
// when a pupil with a size of their own sits down.
void Form1::layOut() {
    // Taller than designed (492): the Cyrillic stand-in for the heading's face
    // has a taller line, and the heading must not lose its lower half.
    ui_.lblMouseHead->setGeometryTwips(1080, 240, 8292, 700);
    ui_.lblMouseHead->setFont(ui::font(QStringLiteral("Comic Sans MS"), 22.2, true, true));
    ui_.lblMouseDesc->setGeometryTwips(240, 960, 10092, 6012);
    ui_.lblMouseDesc->setFont(ui::font(QStringLiteral("MS Sans Serif"), 9.6, true));
    ui_.lblTask->setGeometryTwips(480, 960, 4572, 852);
    ui_.lblTask->setFont(ui::font(QStringLiteral("MS Sans Serif"), 7.8, true));
    ui_.lblMouse->setGeometryTwips(6240, 3120, 2052, 252);
    ui_.lblMouse->setFont(ui::font(QStringLiteral("Monotype Corsiva"), 10.8, true, true));
    ui_.ImMouse->setGeometryTwips(7680, 3120, 1932, 2052);

    // Placed from `btnClickPlace_`, which is unrounded twips, through `units::point`. Each layout
    // therefore puts the button where its last jump left it, not at a fixed design place.
    ui_.btnClick->setGeometry(
        QRect(units::point(btnClickPlace_.left, btnClickPlace_.top), units::size(492, 492)));
    ui_.btnClick->setFont(ui::font(QStringLiteral("Arial"), 19.2, true));
    ui::setButtonColours(ui_.btnClick, colour::bgr(kOrange), QColor(0xc0, 0x60, 0x00));

    // The square, too, keeps its last jumped-to place.
    ui_.lblDblClick->setGeometryTwips(lblDblClickPlace_.left, lblDblClickPlace_.top, 492, 492);
    ui_.lblDblClick->setFont(ui::font(QStringLiteral("MS Sans Serif"), 18, true));
    ui_.lblBox->setGeometryTwips(4800, 3600, 2172, 1572);
    ui_.lblBox->setFont(ui::font(QStringLiteral("MS Sans Serif"), 10.8));
    for (CaptionLabel* bordered : {ui_.lblDblClick, ui_.lblBox})
        bordered->setBorder(true);
    ui_.picMouse->setGeometryTwips(3840, 2040, 492, 372);

    ui_.btnNext->setGeometry(units::rect(8640, 7320, 492, 372));
    // Starts from the application's default font for push buttons and only makes it bold.
    QFont bold = QApplication::font(ui_.btnNext);
    bold.setBold(true);
    ui_.btnNext->setFont(bold);
    ui::setButtonColours(ui_.btnNext, colour::bgr(kGreen), QColor(0x00, 0x80, 0x00));

    for (std::size_t i = 0; i < ui_.Image1.size(); ++i) {
        const Corner& c = kCorners[i];
        ui_.Image1[i]->setGeometryTwips(c.left, c.top, c.width, c.height);
    }
    // The surface size is fixed again after the controls are laid out.
    surface_->setFixedSize(units::size(kClientWidth, kClientHeight));
}

void Form1::buildMenu() {
    QMenu* learn = menuBar()->addMenu(texts::kMnuLearn);
    learn->setObjectName(QStringLiteral("mnulearn"));
    ui_.mnuBegin = learn->addAction(texts::kMnuBegin, this, &Form1::mnuBegin_Click);
    ui_.mnuRes = learn->addAction(texts::kMnuRes, this, &Form1::Res);
    // Kept so that the classroom mode can hide it along with "exit".
    exitSeparator_ = learn->addSeparator();
    ui_.mnuExit = learn->addAction(texts::kMnuExit, this, &Form1::mnuExit_Click);

    QMenu* tasks = menuBar()->addMenu(texts::kMnuTasks);
    tasks->setObjectName(QStringLiteral("mnuTasks"));
    // Every item in this menu goes to `chooseStep` with its step.
    ui_.mnuMouse = tasks->addAction(texts::kMnuMouse, this, [this] { chooseStep(Step::Intro); });
    tasks->addSeparator();
    ui_.mnuLeft = tasks->addAction(texts::kLeftName, this, [this] { chooseStep(Step::L); });
    ui_.mnuRight = tasks->addAction(texts::kRightName, this, [this] { chooseStep(Step::R); });
    ui_.mnuDouble = tasks->addAction(texts::kDblHead, this, [this] { chooseStep(Step::Dbl); });
    ui_.mnuMove = tasks->addAction(texts::kMovHead, this, [this] { chooseStep(Step::Mov); });

    QMenu* games = menuBar()->addMenu(texts::kMnuGames);
    games->setObjectName(QStringLiteral("mnuGames"));
    ui_.mnuCatch = games->addAction(texts::kMnuCatch, this, &Form1::mnuCatch_Click);
    ui_.mnuChoose = games->addAction(texts::kMnuChoose, this, &Form1::mnuChoose_Click);

    QMenu* prog = menuBar()->addMenu(texts::kMnuProg);
    prog->setObjectName(QStringLiteral("mnuProg"));
    ui_.mnuRules = prog->addAction(texts::kMnuRules, this, &Form1::mnuRules_Click);
    ui_.mnuAut = prog->addAction(texts::kMnuAut, this, &Form1::mnuAut_Click);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Accepting lets the window close. Ending the program and its side windows is left to whoever
    // receives `closed`.
    event->accept();
    emit closed();
}

// Hides every control and empties the captions. The places of `btnClick` and `lblDblClick` are
// left unchanged; only the corner pictures go back to their design places.
void Form1::ClearForm() {
    ui_.btnClick->hide();
    for (Picture* image : ui_.Image1)
        image->hide();
    for (std::size_t i = 0; i < ui_.Image1.size(); ++i)
        ui_.Image1[i]->moveTwips(kCorners[i].left, kCorners[i].top);
    for (CaptionLabel* label : {ui_.lblMouseHead, ui_.lblMouseDesc, ui_.lblTask}) {
        label->setCaption(QString());
        label->hide();
    }
    ui_.btnNext->hide();
    LineMouse_.visible = false;
    // Needed because the line is drawn in the surface's `paintEvent`: without a repaint, the
    // hidden line would stay on screen.
    surface_->update();
    ui_.lblMouse->setCaption(QString());
    ui_.lblMouse->hide();
    ui_.ImMouse->hide();
    ui_.lblDblClick->hide();
    ui_.lblDblClick->setCaption(QString());
    ui_.picMouse->hide();
    ui_.lblBox->hide();
}

} // namespace mouse
