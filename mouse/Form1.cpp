#include "Form1.h"

#include "CaptionLabel.h"
#include "Clock.h"
#include "Colour.h"
#include "Dialogs.h"
#include "DragPlacement.h"
#include "JumpRule.h"
#include "Picture.h"
#include "RandomSource.h"
#include "RunningButton.h"
#include "Startup.h"
#include "Units.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const QString kCaption = QStringLiteral("Mouse");
const QString kIntroHead = QStringLiteral("Мышь");
const QString kIntroPart1 =
    QStringLiteral("     Мышь - это манипулятор для ввода информации в компьютер.") + kCrLf +
    kCrLf +
    QStringLiteral(
        "      Мышь представляет собой небольшую коробочку с двумя или тремя клавишами, "
        "легко умещающуюся в ладони. Чтобы изменить положение указателя мыши (обычно - "
        "стрелки) на экране монитора, пользователь перемещает мышь по столу или другой "
        "поверхности. Когда необходимо выполнить то или иное действие, например выполнить "
        "пункт меню, на который установлен указатель мыши, пользователь нажимает ту или "
        "иную клавишу мыши.") +
    kCrLf + kCrLf +
    QStringLiteral(
        "     Качество мыши определяется ее разрешающей способностью, которая измеряется "
        "числом точек на дюйм - dpi (dot per inch). Эта характеристика определяет, "
        "насколько точно курсор будет передвигаться по экрану. Для мышей среднего класса "
        "разрешение составляет 400-800 dpi. ");
const QString kIntroPart2 =
    QStringLiteral("    Отличительные черты мыши ") + kCrLf + kCrLf +
    QStringLiteral("  * способ считывания информации (механические, оптико-механические и "
                   "оптические); ") +
    kCrLf + kCrLf + QStringLiteral("  * количество кнопок (2- и 3-кнопочные мыши);  ");
const QString kIntroPart3 =
    QStringLiteral(" * способ соединения (проводные или беспроводные мыши)");

const QString kLeftName = QStringLiteral("Левая кнопка мыши");
const QString kRightName = QStringLiteral("Правая кнопка мыши");
const QString kLeftTask1 = QStringLiteral("Задание 1") + kCrLf + kCrLf +
                           QStringLiteral("Щелкните  левой кнопкой мыши по форме");
const QString kRightTask1 = QStringLiteral("Задание 1") + kCrLf + kCrLf +
                            QStringLiteral("Щелкните  правой кнопкой мыши по форме");
const QString kLeftTask2 = QStringLiteral("Задание 2") + kCrLf + kCrLf +
                           QStringLiteral("Щелкните левой кнопкой мыши по бегающей кнопке 10 раз");
const QString kRightTask2 =
    QStringLiteral("Задание 2") + kCrLf + kCrLf +
    QStringLiteral("Щелкните правой кнопкой мыши по бегающей кнопке 10 раз");

const QString kDblHead = QStringLiteral("Двойной щелчок");
const QString kDblTask1 = QStringLiteral("Задание 1") + kCrLf + kCrLf +
                          QStringLiteral("Щелкните двойным щелчком левой кнопкой мыши по форме ");
const QString kDblTask2 =
    QStringLiteral("Задание 2") + kCrLf + kCrLf +
    QStringLiteral("Щелкните двойным щелчком левой кнопкой мыши по бегающей кнопке 10 раз");

const QString kMovHead = QStringLiteral("Перетаскивание");
const QString kMovTask =
    QStringLiteral("Задание") + kCrLf + kCrLf + QStringLiteral("Перетащите мышь в коробку");
const QString kMovContinue = QStringLiteral("Для продолжения щелкните по  форме");

const QString kSuccessText = QStringLiteral("Задание выполнено удачно");
const QString kSuccessTitle = QStringLiteral("Ура!!!");
const QString kErrorText =
    QStringLiteral("Ошибка!!!") + kCrLf + kCrLf + QStringLiteral("Попробуйте еще раз");
const QString kErrorTitle = QStringLiteral("Увы!!!");

const QString kNamePrompt = QStringLiteral("Введите Ваше имя, пожалуйста");
const QString kNameTitle = QStringLiteral("Пользователь");
const QString kExitText = QStringLiteral("Вы действительно хотите выйти из программы?");
const QString kExitTitle = QStringLiteral("Выход");

const QString kGreyMouse = QStringLiteral(":/mouse/pictures/grey_mouse.svg");

// Corner pictures of the introduction page and their design places.
struct Corner {
    const char* picture;
    double left, top, width, height;
};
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
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = true;
        form_->formMouseDown(event->button());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click)
            form_->formClick();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        // The second press of a double click is only a double click.
        pressed_ = false;
        form_->formDblClick();
    }
    void paintEvent(QPaintEvent*) override {
        const LineControl& line = form_->LineMouse;
        if (!line.visible)
            return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(units::point(line.x1, line.y1), units::point(line.x2, line.y2));
    }

private:
    Form1* form_;
    bool pressed_ = false;
};

Form1::Form1(TrainerServices services, QWidget* parent) : QMainWindow(parent), services_(services) {
    surface_ = new FormSurface(this);
    setCentralWidget(surface_);
    ui::setBackground(surface_, colour::bgr(0x0000FF00));
    buildControls();
    buildMenu();
    ui::setFixedMainWindow(this, kCaption, units::size(10704, 7764));
    setWindowIcon(QIcon(kGreyMouse));
}

Form1::~Form1() {
    deleteSideWindows();
}

QWidget* Form1::surface() const {
    return surface_;
}

float Form1::outerWidthTwips() const {
    return static_cast<float>(units::twips(frameGeometry().width()));
}

float Form1::outerHeightTwips() const {
    return static_cast<float>(units::twips(frameGeometry().height()));
}

void Form1::buildControls() {
    const QColor green = colour::bgr(0x0000FF00);
    const QColor darkRed = colour::bgr(0x000000C0);
    const QColor orange = colour::bgr(0x000080FF);

    lblMouseHead = new CaptionLabel(surface_, QStringLiteral("lblMouseHead"));
    // Taller than designed (492): the Cyrillic stand-in for the heading's face
    // has a taller line, and the heading must not lose its lower half.
    lblMouseHead->setGeometryTwips(1080, 240, 8292, 700);
    lblMouseHead->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblMouseHead->setFont(ui::font(QStringLiteral("Comic Sans MS"), 22.2, true, true));
    lblMouseHead->setTextColour(darkRed);
    lblMouseHead->setBackground(green);

    lblMouseDesc = new CaptionLabel(surface_, QStringLiteral("lblMouseDesc"));
    lblMouseDesc->setGeometryTwips(240, 960, 10092, 6012);
    lblMouseDesc->setFont(ui::font(QStringLiteral("MS Sans Serif"), 9.6, true));
    lblMouseDesc->setTextColour(darkRed);
    lblMouseDesc->setBackground(green);

    lblTask = new CaptionLabel(surface_, QStringLiteral("lblTask"));
    lblTask->setGeometryTwips(480, 960, 4572, 852);
    lblTask->setFont(ui::font(QStringLiteral("MS Sans Serif"), 7.8, true));
    lblTask->setBackground(green);

    lblMouse = new CaptionLabel(surface_, QStringLiteral("lblMouse"));
    lblMouse->setGeometryTwips(6240, 3120, 2052, 252);
    lblMouse->setFont(ui::font(QStringLiteral("Monotype Corsiva"), 10.8, true, true));
    lblMouse->setBackground(colour::bgr(0x0000FFFF));

    ImMouse = new Picture(surface_, QStringLiteral("ImMouse"));
    ImMouse->setGeometryTwips(7680, 3120, 1932, 2052);
    ImMouse->setPicture(QStringLiteral(":/mouse/pictures/pc_mouse_angle.svg"));

    btnClick = new RunningButton(QStringLiteral("0"), surface_);
    btnClick->setObjectName(QStringLiteral("btnClick"));
    btnClick->setGeometry(units::rect(1320, 3120, 492, 492));
    btnClick->setFont(ui::font(QStringLiteral("Arial"), 19.2, true));
    btnClick->setFocusPolicy(Qt::NoFocus);
    btnClick->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; "
                                           "border: 2px outset #c06000; padding: 0; }")
                                .arg(orange.name()));
    connect(btnClick, &RunningButton::mouseDown, this, &Form1::btnClickMouseDown);

    lblDblClick = new CaptionLabel(surface_, QStringLiteral("lblDblClick"));
    lblDblClick->setGeometryTwips(2520, 2520, 492, 492);
    lblDblClick->setCaption(QStringLiteral("0"));
    lblDblClick->setBackground(orange);
    lblDblClick->setBorder(true);
    lblDblClick->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblDblClick->setFont(ui::font(QStringLiteral("MS Sans Serif"), 18, true));
    connect(lblDblClick, &CaptionLabel::doubleClicked, this, &Form1::lblDblClickDblClick);

    lblBox = new CaptionLabel(surface_, QStringLiteral("lblBox"));
    lblBox->setGeometryTwips(4800, 3600, 2172, 1572);
    lblBox->setCaption(QStringLiteral("Коробка"));
    lblBox->setBackground(colour::bgr(0x00C0E0FF));
    lblBox->setBorder(true);
    lblBox->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblBox->setFont(ui::font(QStringLiteral("MS Sans Serif"), 10.8));
    connect(lblBox, &CaptionLabel::dropped, this, &Form1::lblBoxDragDrop);

    // Created after the box, so that a picture dropped into it lies on top.
    picMouse = new Picture(surface_, QStringLiteral("picMouse"));
    picMouse->setGeometryTwips(3840, 2040, 492, 372);
    picMouse->setBackground(colour::bgr(0x00FFFFFF));
    picMouse->setPicture(kGreyMouse, Picture::Fit::KeepAspect);
    picMouse->setAutoDrag(true);
    picMouse->setCursor(Qt::OpenHandCursor);
    lblBox->setDropFilter([this](QWidget* source) { return source == picMouse; });

    btnNext = new QPushButton(QStringLiteral(">"), surface_);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setGeometry(units::rect(8640, 7320, 492, 372));
    btnNext->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 2px outset #008000; "
                       "font-weight: bold; padding: 0; }"
                       "QPushButton:pressed { border-style: inset; }")
            .arg(green.name()));
    connect(btnNext, &QPushButton::clicked, this, &Form1::btnNextClick);

    for (std::size_t i = 0; i < Image1.size(); ++i) {
        const Corner& c = kCorners[i];
        Image1[i] = new Picture(surface_, QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setGeometryTwips(c.left, c.top, c.width, c.height);
        Image1[i]->setPicture(QStringLiteral(":/mouse/pictures/") + QLatin1String(c.picture));
    }
}

void Form1::buildMenu() {
    QMenu* learn = menuBar()->addMenu(QStringLiteral("&Обучение"));
    learn->setObjectName(QStringLiteral("mnulearn"));
    mnuBegin = learn->addAction(QStringLiteral("Начать"), this, [this] {
        ClearForm();
        NewPupil();
        ShowIntro();
    });
    mnuRes = learn->addAction(QStringLiteral("Результаты"), this, &Form1::Res);
    learn->addSeparator();
    mnuExit = learn->addAction(QStringLiteral("Выход"), this, &Form1::exitClick);

    QMenu* tasks = menuBar()->addMenu(QStringLiteral("&Оглавление"));
    tasks->setObjectName(QStringLiteral("mnuTasks"));
    mnuMouse = tasks->addAction(QStringLiteral("Что такое мышь?"), this, [this] {
        ClearForm();
        ShowIntro();
    });
    tasks->addSeparator();
    mnuLeft = tasks->addAction(kLeftName, this, [this] {
        ClearForm();
        TaskL();
    });
    mnuRight = tasks->addAction(kRightName, this, [this] {
        ClearForm();
        TaskR();
    });
    mnuDouble = tasks->addAction(kDblHead, this, [this] {
        ClearForm();
        TaskDbl();
    });
    mnuMove = tasks->addAction(kMovHead, this, [this] {
        ClearForm();
        TaskMov();
    });

    QMenu* games = menuBar()->addMenu(QStringLiteral("&Игры"));
    games->setObjectName(QStringLiteral("mnuGames"));
    mnuCatch = games->addAction(QStringLiteral("Поймай"), this, &Form1::showForm4);
    mnuChoose = games->addAction(QStringLiteral("Помести в нужный раздел"), this, &Form1::showDD);

    QMenu* prog = menuBar()->addMenu(QStringLiteral("О &программе"));
    prog->setObjectName(QStringLiteral("mnuProg"));
    mnuRules = prog->addAction(QStringLiteral("Помощь"), this, &Form1::showForm3);
    mnuAut = prog->addAction(QStringLiteral("Об авторе"), this, &Form1::showForm2);
}

void Form1::load() {
    ClearForm();
    NewPupil();
    ShowIntro();
}

void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

void Form1::ClearForm() {
    btnClick->hide();
    Tasks = QStringLiteral("0");
    for (Picture* image : Image1)
        image->hide();
    for (std::size_t i = 0; i < Image1.size(); ++i)
        Image1[i]->moveTwips(kCorners[i].left, kCorners[i].top);
    for (CaptionLabel* label : {lblMouseHead, lblMouseDesc, lblTask}) {
        label->setCaption(QString());
        label->hide();
    }
    btnNext->hide();
    LineMouse.visible = false;
    surface_->update();
    lblMouse->setCaption(QString());
    lblMouse->hide();
    ImMouse->hide();
    lblDblClick->hide();
    lblDblClick->setCaption(QString());
    picMouse->hide();
    lblBox->hide();
    MDown = false;
}

void Form1::NewPupil() {
    Nam = services_.dialogs.input(isVisible() ? this : nullptr, kNamePrompt, kNameTitle, QString());
    for (QAction* item : {mnuLeft, mnuMove, mnuDouble, mnuRight})
        item->setEnabled(true);
    LDown = RDown = DblDown = MDown = false;
    L = R = M = Dbl = G1 = G2 = 0;
}

void Form1::ShowIntro() {
    for (Picture* image : Image1)
        image->show();
    Tasks = QStringLiteral("D");
    btnNext->show();
    lblMouseHead->show();
    lblMouseHead->setCaption(kIntroHead);
    lblMouseDesc->show();
    // Built up in three steps, as the page's paragraphs were written.
    lblMouseDesc->setCaption(kIntroPart1);
    lblMouseDesc->setCaption(lblMouseDesc->caption() + kCrLf + kCrLf + kIntroPart2);
    lblMouseDesc->setCaption(lblMouseDesc->caption() + kCrLf + kCrLf + kIntroPart3);
}

struct Form1::ButtonExercise {
    QString name; // heading and button name
    QString task1;
    QString task2;
    LineControl line;
    Qt::MouseButton button;
    std::int16_t Form1::*score;
    bool Form1::*down;
    QAction* Form1::*item;
    QString code1;
    QString code2;
    void (Form1::*next)(); // the step that completion starts
};

const Form1::ButtonExercise& Form1::leftExercise() {
    static const ButtonExercise e{.name = kLeftName,
                                  .task1 = kLeftTask1,
                                  .task2 = kLeftTask2,
                                  .line = {true, 7320, 3480, 8160, 4200},
                                  .button = Qt::LeftButton,
                                  .score = &Form1::L,
                                  .down = &Form1::LDown,
                                  .item = &Form1::mnuLeft,
                                  .code1 = QStringLiteral("L"),
                                  .code2 = QStringLiteral("L2"),
                                  .next = &Form1::TaskR};
    return e;
}

const Form1::ButtonExercise& Form1::rightExercise() {
    static const ButtonExercise e{.name = kRightName,
                                  .task1 = kRightTask1,
                                  .task2 = kRightTask2,
                                  .line = {true, 7800, 3360, 8400, 3600},
                                  .button = Qt::RightButton,
                                  .score = &Form1::R,
                                  .down = &Form1::RDown,
                                  .item = &Form1::mnuRight,
                                  .code1 = QStringLiteral("R"),
                                  .code2 = QStringLiteral("R2"),
                                  .next = &Form1::TaskDbl};
    return e;
}

void Form1::TaskL() {
    buttonTask1(leftExercise());
}
void Form1::TaskL2() {
    buttonTask2(leftExercise());
}
void Form1::TaskR() {
    buttonTask1(rightExercise());
}
void Form1::TaskR2() {
    buttonTask2(rightExercise());
}

void Form1::buttonTask1(const ButtonExercise& e) {
    Tasks = e.code1;
    lblMouse->show();
    ImMouse->show();
    LineMouse = e.line;
    surface_->update();
    lblMouse->setCaption(e.name);
    lblMouseHead->show();
    lblMouseHead->setCaption(e.name);
    lblTask->show();
    lblTask->setCaption(e.task1);
}

void Form1::buttonTask2(const ButtonExercise& e) {
    Tasks = e.code2;
    lblTask->setCaption(e.task2);
    btnClick->show();
    btnClick->setText(QString::number(this->*e.score));
}

void Form1::TaskDbl() {
    ClearForm();
    Tasks = QStringLiteral("Dbl");
    lblMouseHead->show();
    lblMouseHead->setCaption(kDblHead);
    lblTask->show();
    lblTask->setCaption(kDblTask1);
}

void Form1::TaskDbl2() {
    Tasks = QStringLiteral("Dbl2");
    lblTask->setCaption(kDblTask2);
    lblDblClick->show();
    lblDblClick->setCaption(QString::number(Dbl));
}

void Form1::TaskMov() {
    ClearForm();
    lblMouseHead->show();
    lblMouseHead->setCaption(kMovHead);
    picMouse->show();
    lblBox->show();
    lblTask->show();
    lblTask->setCaption(kMovTask);
    Tasks = QStringLiteral("Mov");
    // A fixed number, not the clock: the re-seed stirs the state, so each
    // turn still gets new places.
    services_.random.reseed(1);

    const DragSizes sizes{outerWidthTwips(),
                          outerHeightTwips(),
                          static_cast<float>(units::twips(lblBox->width())),
                          static_cast<float>(units::twips(lblBox->height())),
                          static_cast<float>(units::twips(picMouse->width())),
                          static_cast<float>(units::twips(picMouse->height()))};
    std::array<double, 4> r{};
    for (double& value : r)
        value = services_.random.next();
    const DragPlacement place = placeBoxAndPicture(sizes, r);
    picMouse->moveTwips(place.picLeft, place.picTop);
    lblBox->moveTwips(place.boxLeft, place.boxTop);
}

void Form1::btnNextClick() {
    if (Tasks == QLatin1String("D")) {
        ClearForm();
        TaskL();
    }
}

void Form1::formMouseDown(Qt::MouseButton button) {
    // Left block first: its success moves on to task 2, so one press never
    // passes both.
    for (const ButtonExercise* e : {&leftExercise(), &rightExercise()}) {
        if (!(this->*e->item)->isEnabled() || Tasks != e->code1)
            continue;
        if (button == e->button) {
            if (!(this->*e->down))
                this->*e->score = static_cast<std::int16_t>(this->*e->score + 1);
            this->*e->down = true;
            showSuccess();
            buttonTask2(*e);
        } else {
            showError();
        }
    }
}

void Form1::btnClickMouseDown(Qt::MouseButton button) {
    for (const ButtonExercise* e : {&leftExercise(), &rightExercise()}) {
        if (Tasks != e->code2)
            continue;
        std::int16_t& score = this->*e->score;
        // The score is looked at before the button: at 10 any press completes.
        if (score >= 10) {
            showSuccess();
            btnClick->hide();
            (this->*e->item)->setEnabled(false);
            (this->*e->next)();
        } else if (button == e->button) {
            score = static_cast<std::int16_t>(score + 1);
            jump(btnClick, btnClickPlace_);
            btnClick->setText(QString::number(score));
        } else {
            showError();
        }
    }
}

void Form1::formDblClick() {
    if (mnuDouble->isEnabled() && Tasks == QLatin1String("Dbl")) {
        if (!DblDown)
            Dbl = static_cast<std::int16_t>(Dbl + 1);
        DblDown = true;
        showSuccess();
        TaskDbl2();
    }
}

void Form1::lblDblClickDblClick() {
    if (Tasks != QLatin1String("Dbl2"))
        return;
    if (Dbl >= 10) {
        showSuccess();
        lblDblClick->hide();
        mnuDouble->setEnabled(false);
        TaskMov();
    } else {
        Dbl = static_cast<std::int16_t>(Dbl + 1);
        jump(lblDblClick, lblDblClickPlace_);
        lblDblClick->setCaption(QString::number(Dbl));
    }
}

void Form1::lblBoxDragDrop(QWidget* source, QPoint pos) {
    if (source != picMouse)
        return;
    picMouse->move(lblBox->pos() + pos);
    M = static_cast<std::int16_t>(M + 1);
    if (M >= 10) {
        showSuccess();
        mnuMove->setEnabled(false);
        ClearForm();
        ShowIntro();
    } else {
        lblTask->setCaption(kMovContinue);
        MDown = true;
    }
}

void Form1::formClick() {
    if (MDown) {
        TaskMov();
        MDown = false;
    }
}

void Form1::exitClick() {
    if (services_.dialogs.message(this, kExitText, kExitTitle, MsgButtons::OkCancel,
                                  MsgIcon::Exclamation) == MsgResult::Ok)
        emit quitRequested();
}

void Form1::showSuccess() {
    services_.dialogs.message(this, kSuccessText, kSuccessTitle, MsgButtons::Ok,
                              MsgIcon::Exclamation);
}

void Form1::showError() {
    services_.dialogs.message(this, kErrorText, kErrorTitle, MsgButtons::Ok, MsgIcon::Error);
}

void Form1::jump(QWidget* target, TargetPlace& place) {
    services_.random.reseed(static_cast<std::uint32_t>(services_.clock.secondsSinceMidnight()));
    const double r1 = services_.random.next();
    const double r2 = services_.random.next();
    place = jumpTarget(place, r1, r2, outerWidthTwips(), outerHeightTwips());
    target->move(units::point(place.left, place.top));
}
