#include "Form4.h"

#include "CaptionLabel.h"
#include "Colour.h"
#include "Picture.h"
#include "Startup.h"
#include "Units.h"

#include <QMenuBar>

namespace {
const QString kGreyMouse = QStringLiteral(":/mouse/pictures/grey_mouse.svg");
const QString kMark = QStringLiteral(":/mouse/pictures/pc_mouse_angle.svg");
constexpr std::uint32_t kYellow = 0x0000FFFF;

float twipsOf(int pixels) {
    return static_cast<float>(units::twips(pixels));
}
} // namespace

Form4::Form4(CatchState& gameState, std::function<void(std::int16_t)> writeG1, QWidget* parent)
    : QMainWindow(parent), state(gameState), writeG1_(std::move(writeG1)) {
    setAttribute(Qt::WA_DeleteOnClose);
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("Form4Surface"));
    setCentralWidget(surface_);
    buildControls();
    buildMenu();
    ui::setFixedMainWindow(this, QStringLiteral("Поймай мышь"), units::size(4320, 3840));
    setWindowIcon(QIcon(kGreyMouse));

    Timer1.setInterval(100);
    Timer2.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, &Form4::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &Form4::Timer2Timer);

    NewGame();
}

Form4::~Form4() = default;

void Form4::buildControls() {
    const QColor yellow = colour::bgr(kYellow);

    for (std::size_t i = 0; i < Image1.size(); ++i) {
        Image1[i] = new Picture(surface_, QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setGeometryTwips(1920 + 480 * static_cast<double>(i), 3360, 372, 372);
        Image1[i]->setPicture(kMark);
    }

    imSuc = new Picture(surface_, QStringLiteral("imSuc"));
    imSuc->setGeometryTwips(840, 240, 2772, 1812);
    imSuc->setPicture(kGreyMouse);

    lblSuccess = new CaptionLabel(surface_, QStringLiteral("lblSuccess"));
    lblSuccess->setGeometryTwips(240, 2040, 3852, 852);
    lblSuccess->setCaption(QStringLiteral("победа"));
    lblSuccess->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblSuccess->setFont(ui::font(QStringLiteral("MS Sans Serif"), 28.8, true));
    lblSuccess->setBackground(yellow);
    lblSuccess->setTextColour(Qt::black);

    // Last, so that it crawls over the marks and the rest.
    pic = new Picture(surface_, QStringLiteral("pic"));
    pic->setGeometryTwips(0, 0, 492, 372);
    pic->setBackground(yellow);
    pic->setPicture(kGreyMouse, Picture::Fit::KeepAspect);
    connect(pic, &CaptionLabel::clicked, this, &Form4::picClick);
}

void Form4::buildMenu() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Игра"));
    game->setObjectName(QStringLiteral("mnuGame"));
    mnuNew = game->addAction(QStringLiteral("Новая игра"), this, &Form4::NewGame);
    game->addSeparator();
    // Hides only: the window stays loaded and its game goes on.
    mnuExit = game->addAction(QStringLiteral("Выход"), this, &QWidget::hide);
}

void Form4::NewGame() {
    state.Total = 0;
    state.Sum = 0;
    setBackground(kYellow);
    lblSuccess->hide();
    imSuc->hide();
    pic->show();
    placePic({0, 0});
    Timer2.stop();
    Timer1.start();
    for (Picture* mark : Image1)
        mark->hide();
}

void Form4::Timer1Timer() {
    const CatchSizes sizes{twipsOf(frameGeometry().width()), twipsOf(pic->width()),
                           twipsOf(pic->height()), twipsOf(Image1[0]->y())};
    placePic(catchStep(picPlace_, sizes));
}

void Form4::Timer2Timer() {
    const ColourStep step = colourStep(state.col);
    state.col = step.col;
    setBackground(step.colours.window);
    lblSuccess->setBackground(colour::bgr(step.colours.labelBack));
    lblSuccess->setTextColour(colour::bgr(step.colours.labelText));
}

void Form4::picClick(Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // The target is hidden from the fifth hit until a new game.
    if (state.Sum >= kCatchHitsToWin)
        return;
    state.Sum = static_cast<std::int16_t>(state.Sum + 1);
    Image1[static_cast<std::size_t>(state.Sum - 1)]->show();
    if (state.Sum == kCatchHitsToWin) {
        state.Total = kCatchScore;
        if (writeG1_)
            writeG1_(state.Total);
        ShowVictory();
    }
}

void Form4::ShowVictory() {
    imSuc->show();
    lblSuccess->show();
    Timer2.start();
    pic->hide();
    for (Picture* mark : Image1)
        mark->hide();
}

void Form4::setBackground(std::uint32_t bgr) {
    ui::setBackground(surface_, colour::bgr(bgr));
}

void Form4::placePic(CatchPos place) {
    picPlace_ = place;
    pic->move(units::point(place.left, place.top));
}
