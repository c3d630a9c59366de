#include "Form3.h"

#include "CaptionLabel.h"
#include "Colour.h"
#include "Startup.h"
#include "Units.h"

namespace {
const QString kParagraphBreak = QStringLiteral("\r\n\r\n");
const QString kRules =
    QStringLiteral("Вы указываете начальный капитал, который имеется на Вашем счету, и затем "
                   "можете делать ставки, не превышающие сумму Вашего счета.") +
    kParagraphBreak +
    QStringLiteral(" После нажатия на кнопку ПУСК в окнах меняются цифры. По истечению 25 секунд "
                   "цифры останавливаются. ") +
    kParagraphBreak +
    QStringLiteral(" При выпадении трех одинаковых цифр Ваша ставка утраивается, а двух "
                   "одинаковых - удваивается. Если все цифры разные, то Вы теряете свои деньги. ") +
    kParagraphBreak +
    QStringLiteral(" Игра прекращается либо по Вашему желанию, либо при обнулении Вашего счета");
} // namespace

Form3::Form3(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    const QColor background = colour::highlightedText();
    ui::setBackground(this, background);

    Label1 = new CaptionLabel(this, QStringLiteral("Label1"));
    Label1->setGeometryTwips(120, 120, 3492, 372);
    Label1->setCaption(QStringLiteral("Правила игры"));
    Label1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Label1->setFont(ui::font(QStringLiteral("MS Sans Serif"), 13.2));
    Label1->setBackground(background);

    Label2 = new CaptionLabel(this, QStringLiteral("Label2"));
    Label2->setGeometryTwips(120, 720, 3732, 5172);
    Label2->setFont(ui::font(QStringLiteral("MS Sans Serif"), 9.6));
    Label2->setBackground(background);
    Label2->setCaption(kRules);

    ui::setFixedWindow(this, QStringLiteral("Правила игры"), units::size(3960, 5988));
}
