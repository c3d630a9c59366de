/*
 * Holds, as inline QString constants, every text the main window, its task steps, its dialogs and
 * its menu show. The longer texts are joined at start-up from pieces with kCrLf, so that a pair of
 * them leaves a blank line between paragraphs.
 */
#pragma once
// Every text the main window shows, in one place.

#include <QString>

namespace mouse::texts {

// This is defined first because the constants below use it in their own initialisation, and an
// inline variable defined earlier in every translation unit is initialised earlier.
inline const QString kCrLf = QStringLiteral("\r\n");

// This is the only text here in Latin letters.
inline const QString kCaption = QStringLiteral("Mouse");
// The introduction page's heading; ShowIntro sets it in lblMouseHead.
inline const QString kIntroHead = QStringLiteral("Мышь");
// The introduction in the three parts its page is built from.
inline const QString kIntroPart1 =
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
// This starts with no line break of its own, because ShowIntro puts two kCrLf between each part
// and the next.
inline const QString kIntroPart2 =
    QStringLiteral("    Отличительные черты мыши ") + kCrLf + kCrLf +
    QStringLiteral("  * способ считывания информации (механические, оптико-механические и "
                   "оптические); ") +
    kCrLf + kCrLf + QStringLiteral("  * количество кнопок (2- и 3-кнопочные мыши);  ");
// The last part; nothing is appended after it.
inline const QString kIntroPart3 =
    QStringLiteral(" * способ соединения (проводные или беспроводные мыши)");

// Each name goes into both lblMouse and lblMouseHead, through showButtonTask1.
inline const QString kLeftName = QStringLiteral("Левая кнопка мыши");
inline const QString kRightName = QStringLiteral("Правая кнопка мыши");
// Each task text is the same shape: a numbered heading, a blank line, then the instruction.
inline const QString kLeftTask1 = QStringLiteral("Задание 1") + kCrLf + kCrLf +
                                  QStringLiteral("Щелкните  левой кнопкой мыши по форме");
inline const QString kRightTask1 = QStringLiteral("Задание 1") + kCrLf + kCrLf +
                                   QStringLiteral("Щелкните  правой кнопкой мыши по форме");
// The second tasks ask for ten clicks on the running button, whose score showButtonTask2 shows.
inline const QString kLeftTask2 =
    QStringLiteral("Задание 2") + kCrLf + kCrLf +
    QStringLiteral("Щелкните левой кнопкой мыши по бегающей кнопке 10 раз");
inline const QString kRightTask2 =
    QStringLiteral("Задание 2") + kCrLf + kCrLf +
    QStringLiteral("Щелкните правой кнопкой мыши по бегающей кнопке 10 раз");

inline const QString kDblHead = QStringLiteral("Двойной щелчок");
inline const QString kDblTask1 =
    QStringLiteral("Задание 1") + kCrLf + kCrLf +
    QStringLiteral("Щелкните двойным щелчком левой кнопкой мыши по форме ");
// This is shown by TaskDbl2, next to lblDblClick, which holds the run's Dbl count.
inline const QString kDblTask2 =
    QStringLiteral("Задание 2") + kCrLf + kCrLf +
    QStringLiteral("Щелкните двойным щелчком левой кнопкой мыши по бегающей кнопке 10 раз");

inline const QString kMovHead = QStringLiteral("Перетаскивание");
inline const QString kMovTask =
    QStringLiteral("Задание") + kCrLf + kCrLf + QStringLiteral("Перетащите мышь в коробку");
// This replaces lblTask's text when an Outcome sets askForClick.
inline const QString kMovContinue = QStringLiteral("Для продолжения щелкните по  форме");

// This text and title form the Exclamation dialog that showOutcome opens for Message::Success.
inline const QString kSuccessText = QStringLiteral("Задание выполнено удачно");
inline const QString kSuccessTitle = QStringLiteral("Ура!!!");
// This text and kErrorTitle form the Error dialog for Message::Error.
inline const QString kErrorText =
    QStringLiteral("Ошибка!!!") + kCrLf + kCrLf + QStringLiteral("Попробуйте еще раз");
inline const QString kErrorTitle = QStringLiteral("Увы!!!");

// The name prompt's texts are every program's (PupilSession.h).
inline const QString kResultsTitle = QStringLiteral("Результаты");
// mnuExit_Click asks with this; only Ok leads to quitRequested.
inline const QString kExitText = QStringLiteral("Вы действительно хотите выйти из программы?");
inline const QString kExitTitle = QStringLiteral("Выход");

inline const QString kBox = QStringLiteral("Коробка");

// The menu.
inline const QString kMnuLearn = QStringLiteral("&Обучение");
inline const QString kMnuBegin = QStringLiteral("Начать");
// This is the same wording as kResultsTitle, but kept as a separate constant.
inline const QString kMnuRes = QStringLiteral("Результаты");
inline const QString kMnuExit = QStringLiteral("Выход");
inline const QString kMnuTasks = QStringLiteral("&Оглавление");
inline const QString kMnuMouse = QStringLiteral("Что такое мышь?");
inline const QString kMnuGames = QStringLiteral("&Игры");
inline const QString kMnuCatch = QStringLiteral("Поймай");
inline const QString kMnuChoose = QStringLiteral("Помести в нужный раздел");
inline const QString kMnuProg = QStringLiteral("О &программе");
inline const QString kMnuRules = QStringLiteral("Помощь");
inline const QString kMnuAut = QStringLiteral("Об авторе");

} // namespace mouse::texts
