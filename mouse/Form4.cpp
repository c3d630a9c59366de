/*
 * Runs the catch game window around a shared CatchGame. Timer1 asks the game for each crawl step,
 * Timer2 for each victory colour, and a click on the picture for a hit. Every game call returns a
 * CatchOutcome, and showOutcome alone turns it into colours, visible marks, the picture's place
 * and the win display. The constructor needs Timer1 to exist before setPace, and both timers to
 * exist before NewGame, which stops Timer2 and starts Timer1.
 */
#include "Form4.h"

#include "CaptionLabel.h"
#include "Colour.h"
#include "Picture.h"
#include "Startup.h"
#include "Units.h"

#include <QMenuBar>

namespace mouse {

namespace {
const QString kGreyMouse = QStringLiteral(":/mouse/pictures/grey_mouse.svg");
const QString kMark = QStringLiteral(":/mouse/pictures/pc_mouse_angle.svg");
// This is the base step interval that pacedInterval adjusts for the pupil; kColoursMs is never
// adjusted.
constexpr int kMoveMs = 100;    // Timer1, as designed
constexpr int kColoursMs = 300; // Timer2

// The game measures in twips, so widget pixel sizes are converted before they reach CatchSizes.
float twipsOf(int pixels) {
    return static_cast<float>(units::twips(pixels));
}
} // namespace

Form4::Form4(CatchGame& game, std::function<void(const CatchOutcome&)> hit, QWidget* parent)
    : QMainWindow(parent), game_(game), hit_(std::move(hit)) {
    setAttribute(Qt::WA_DeleteOnClose);
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("Form4Surface"));
    setCentralWidget(surface_);
    buildControls();
    buildMenu();
    ui::setFixedMainWindow(this, QStringLiteral("Поймай мышь"), units::size(4320, 3840));
    setWindowIcon(QIcon(kGreyMouse));

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // Empty settings give the interval used until Form1 calls setPace with the pupil's own
    // settings.
    setPace({});
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(kColoursMs);
    connect(Timer1_, &QTimer::timeout, this, &Form4::Timer1_Timer);
    connect(Timer2_, &QTimer::timeout, this, &Form4::Timer2_Timer);

    // This is called last because it calls showOutcome on the built controls and starts and stops
    // both timers.
    NewGame();
}

// The timers and widgets are Qt children and are deleted with the window; game_ is a reference and
// is not owned.
Form4::~Form4() = default;

void Form4::buildControls() {
    const QColor yellow = colour::bgr(kCatchYellow);

    // The five marks stand in a row 480 twips apart: i = 0 at 1920, i = 4 at 3840, all at top
    // 3360.
    for (std::size_t i = 0; i < Image1_.size(); ++i) {
        Image1_[i] = new Picture(surface_, QStringLiteral("Image1_%1").arg(i));
        Image1_[i]->setGeometryTwips(1920 + 480 * static_cast<double>(i), 3360, 372, 372);
        Image1_[i]->setPicture(kMark);
    }

    imSuc_ = new Picture(surface_, QStringLiteral("imSuc"));
    imSuc_->setGeometryTwips(840, 240, 2772, 1812);
    imSuc_->setPicture(kGreyMouse);

    lblSuccess_ = new CaptionLabel(surface_, QStringLiteral("lblSuccess"));
    lblSuccess_->setGeometryTwips(240, 2040, 3852, 852);
    lblSuccess_->setCaption(QStringLiteral("победа"));
    lblSuccess_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblSuccess_->setFont(ui::font(QStringLiteral("MS Sans Serif"), 28.8, true));
    lblSuccess_->setBackground(yellow);
    lblSuccess_->setTextColour(Qt::black);

    // Last, so that it crawls over the marks and the rest.
    pic_ = new Picture(surface_, QStringLiteral("pic"));
    pic_->setGeometryTwips(0, 0, 492, 372);
    pic_->setBackground(yellow);
    pic_->setPicture(kGreyMouse, Picture::Fit::KeepAspect);
    // The clicked signal carries the mouse button, which pic_Click maps before asking the game.
    connect(pic_, &CaptionLabel::clicked, this, &Form4::pic_Click);
}

void Form4::buildMenu() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Игра"));
    game->setObjectName(QStringLiteral("mnuGame"));
    mnuNew_ = game->addAction(QStringLiteral("Новая игра"), this, &Form4::NewGame);
    game->addSeparator();
    // Hides only: the window stays loaded and its game goes on.
    mnuExit_ = game->addAction(QStringLiteral("Выход"), this, &QWidget::hide);
}

void Form4::NewGame() {
    showOutcome(game_.newGame());
    // Timer2 is stopped so that the victory colours of a previous win stop, then movement
    // restarts.
    Timer2_->stop();
    Timer1_->start();
}

void Form4::setPace(const pupilsettings::Settings& settings) {
    Timer1_->setInterval(pupilsettings::pacedInterval(kMoveMs, settings));
}

void Form4::Timer1_Timer() {
    // The sizes are read fresh on every tick: the window frame width, the picture's size and the
    // marks' top edge, all in twips.
    const CatchSizes sizes{twipsOf(frameGeometry().width()), twipsOf(pic_->width()),
                           twipsOf(pic_->height()), twipsOf(Image1_[0]->y())};
    showOutcome(game_.moveTick(sizes));
}

void Form4::Timer2_Timer() {
    showOutcome(game_.colourTick());
}

void Form4::pic_Click(Qt::MouseButton button) {
    // Any button other than left or right, the middle one included, counts as CatchButton::Other.
    const CatchButton pressed = button == Qt::LeftButton    ? CatchButton::Left
                                : button == Qt::RightButton ? CatchButton::Right
                                                            : CatchButton::Other;
    const CatchOutcome outcome = game_.hit(pressed);
    // The callback is told before the window shows the outcome, and is skipped when it was given
    // empty.
    if (hit_)
        hit_(outcome);
    showOutcome(outcome);
}

void Form4::showOutcome(const CatchOutcome& outcome) {
    // The window colour is set from every outcome, not only on a win.
    ui::setBackground(surface_, colour::bgr(outcome.window));
    // Without a flash, the label keeps whatever colours it last had.
    if (outcome.flash) {
        lblSuccess_->setBackground(colour::bgr(outcome.flash->labelBack));
        lblSuccess_->setTextColour(colour::bgr(outcome.flash->labelText));
    }
    for (std::size_t i = 0; i < Image1_.size(); ++i)
        Image1_[i]->setVisible(static_cast<int>(i) < outcome.marks);
    pic_->move(units::point(outcome.place.left, outcome.place.top));
    // A win swaps the crawling picture for imSuc and the label; a new game's outcome swaps them
    // back.
    pic_->setVisible(!outcome.victory);
    imSuc_->setVisible(outcome.victory);
    lblSuccess_->setVisible(outcome.victory);
    // Started once at the win; a running timer keeps its interval.
    if (outcome.victory && !Timer2_->isActive())
        Timer2_->start();
}

} // namespace mouse
