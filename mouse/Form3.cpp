/*
 * Builds the help window: a heading label, and below it a scroll area of fixed size holding one
 * label with the help text. helpText joins fixed paragraphs, the last of which names the results
 * subfolder through kWhereResultsAreKept. The text label is sized once, to the height its text
 * needs at the area's width less a scroll bar, so a long text scrolls only vertically.
 */
#include "Form3.h"

#include "CaptionLabel.h"
#include "Colour.h"
#include "ResultsFolder.h"
#include "Startup.h"
#include "Units.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>

namespace mouse {

namespace {
// Said on its own, so that it can change without touching the rest.
const QString kWhereResultsAreKept =
    QStringLiteral("Результаты хранятся в файле res.txt. Если программа запущена из меню, "
                   "файл лежит в папке «%1» в документах ученика; если из "
                   "терминала — в папке, из которой она запущена. Школа может задать одну "
                   "общую папку для всех компьютеров. Учитель видит результаты всего класса "
                   "в программе «Журнал результатов».")
        .arg(QString::fromUtf8(resultsfolder::kDocumentsSubfolder));
} // namespace

// The paragraphs go in this order, and kWhereResultsAreKept is always last; its %1 is already
// filled when the namespace constants are initialised.
QString helpText() {
    const QStringList paragraphs{
        QStringLiteral("Программа учит работать с мышью. Сначала она спрашивает имя ученика, "
                       "а затем показывает страницу «Мышь»: рассказ о том, что такое "
                       "компьютерная мышь. Кнопка «>» внизу страницы ведет к первому заданию."),
        QStringLiteral("Заданий четыре. Они идут друг за другом, а в меню «Оглавление» любое из "
                       "них можно выбрать сразу:"),
        QStringLiteral(" * «Левая кнопка мыши»: щелкните левой кнопкой по форме, а потом 10 раз "
                       "по бегающей кнопке;"),
        QStringLiteral(" * «Правая кнопка мыши»: то же самое правой кнопкой;"),
        QStringLiteral(" * «Двойной щелчок»: щелкните двойным щелчком по форме, а потом 10 раз "
                       "по бегающему квадрату;"),
        QStringLiteral(" * «Перетаскивание»: перетащите мышь в коробку 10 раз; после каждого "
                       "раза щелкните по форме."),
        QStringLiteral("Задание выполнено, когда набрано 10 попаданий или перетаскиваний: "
                       "появляется надпись «Задание выполнено удачно» и начинается следующее "
                       "задание. Если нажать не ту кнопку мыши, появится сообщение «Ошибка!!!»; "
                       "попробуйте еще раз, набранные очки не пропадают. Выполненное задание "
                       "в меню больше не выбирается, пока не придет новый ученик (команда "
                       "«Начать» в меню «Обучение»)."),
        QStringLiteral("Меню «Игры»: в игре «Поймай» щелкните 5 раз по ползущей мышке; в игре "
                       "«Помести в нужный раздел» перетащите флаги стран на их части света."),
        QStringLiteral("Команда «Результаты» в меню «Обучение» показывает таблицу: имя, очки за "
                       "левую и правую кнопки, двойной щелчок, перетаскивание, две игры и итог. "
                       "Итог - это оценка: сумма очков четырех заданий, деленная на 8. Очки "
                       "игр видны в таблице, но в оценку не входят. В таблице стоят девять "
                       "последних сохраненных записей и сам ученик, а его запись добавляется "
                       "в файл."),
        kWhereResultsAreKept,
    };
    // Two CR LF pairs between paragraphs leave one blank line; the last paragraph gets none after
    // it.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

Form3::Form3(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    const QColor background = colour::highlightedText();
    ui::setBackground(this, background);

    Label1_ = new CaptionLabel(this, QStringLiteral("Label1"));
    Label1_->setGeometryTwips(120, 120, 3492, 372);
    Label1_->setCaption(QStringLiteral("Правила игры"));
    Label1_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The heading uses a larger font than Label2's 9.6, and is placed in twips above the scroll
    // area.
    Label1_->setFont(ui::font(QStringLiteral("MS Sans Serif"), 13.2));
    Label1_->setBackground(background);

    // The text keeps the label's place and width; what does not fit scrolls.
    textArea_ = new QScrollArea(this);
    textArea_->setObjectName(QStringLiteral("Label2Area"));
    // The area takes the place, in twips, that the text label would have had; units::rect converts
    // them.
    textArea_->setGeometry(units::rect(120, 720, 3732, 5172));
    textArea_->setFrameShape(QFrame::NoFrame);
    // The horizontal bar is off because the label is made no wider than the area less the vertical
    // bar.
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With resizing off, the area leaves the label at the height computed below rather than
    // stretching it to the viewport, which is what makes the overflow scroll.
    textArea_->setWidgetResizable(false);
    ui::setBackground(textArea_->viewport(), background);

    // The label is created with no parent; setWidget below makes the scroll area its owner.
    Label2_ = new CaptionLabel(nullptr, QStringLiteral("Label2"));
    Label2_->setFont(ui::font(QStringLiteral("MS Sans Serif"), 9.6));
    Label2_->setBackground(background);
    Label2_->setCaption(helpText());
    // Room is kept for the scroll bar, so the text wraps the same either way.
    const int width = textArea_->width() - textArea_->verticalScrollBar()->sizeHint().width();
    // heightForWidth gives the wrapped text's full height at that width, so the label is resized
    // before it is handed to the area.
    Label2_->resize(width, Label2_->heightForWidth(width));
    textArea_->setWidget(Label2_);

    // The window's own size is fixed, so the area never changes size and the label needs no
    // resizing later.
    ui::setFixedWindow(this, QStringLiteral("Правила игры"), units::size(3960, 5988));
}

} // namespace mouse
