/*
 * Edits the class folder's settings.ini in a dialog. A scope box lists the whole class, each
 * computer folder, each class-list pupil and any other section the file holds, and four boxes show
 * that scope's size, pace, double-click and drag settings. The file is read once into file_, and
 * each box change is written back into the shown scope's section at once, so switching scope loses
 * nothing. save() then writes the sections that set something. The school's system-wide file
 * decides what the whole-class choices inherit and, with the class file, the resolved size shown
 * as fit text and as a TrainerPreview drawing.
 */
#include "PupilSettingsDialog.h"

#include "ClassList.h"
#include "ClassSettings.h"
#include "Colour.h"
#include "Dialogs.h"
#include "TrainerDesign.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace journal {

namespace {

using pupilsettings::Drag;
using pupilsettings::Section;

// Combo item data. kUnset marks the item that leaves a setting out of the section, so a less
// specific section or the school's file decides. kHold and kClick stand for the two drag modes,
// which the boxes hold as ints.
constexpr int kUnset = -1;
constexpr int kHold = 0;
constexpr int kClick = 1;

// One combo entry: the text shown and the value written to the section.
struct Choice {
    QString text;
    int value;
};

// One entry per offered size; 100 gets the designed-value wording, the others a plain percentage.
QList<Choice> sizeChoices() {
    QList<Choice> choices;
    for (const int size : pupilsettings::kSizes)
        choices.append({size == 100 ? QStringLiteral("100 % — как задумано")
                                    : QStringLiteral("%1 %").arg(size),
                        size});
    return choices;
}

// `tenths` is a pace in tenths: 15 gives "1,5" with the decimal comma and 20 gives "2". Whole
// numbers from 5 up take the first word form and every other number the second, as in the examples
// below.
QString timesText(int tenths) {
    const QString number = tenths % 10 == 0
                               ? QString::number(tenths / 10)
                               : QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
    // «в 2 раза», «в 5 раз», «в 1,5 раза»
    const bool raz = tenths % 10 == 0 && tenths / 10 >= 5;
    return QStringLiteral("в %1 %2 медленнее")
        .arg(number, raz ? QStringLiteral("раз") : QStringLiteral("раза"));
}

// Pace 10 is the normal speed and gets the designed wording; the others are described as how many
// times slower.
QList<Choice> paceChoices() {
    QList<Choice> choices;
    for (const int pace : pupilsettings::kPaces)
        choices.append(
            {pace == 10 ? QStringLiteral("обычный — как задумано") : timesText(pace), pace});
    return choices;
}

// Value 0 stands for the desktop's own interval and comes first, so fill takes it as the designed
// entry; the others are milliseconds.
QList<Choice> doubleClickChoices() {
    QList<Choice> choices{{QStringLiteral("как на рабочем столе — как задумано"), 0}};
    for (const int ms : pupilsettings::kDoubleClicks)
        choices.append({QStringLiteral("%1 мс").arg(ms), ms});
    return choices;
}

// Hold comes first, so fill takes it as the designed mode.
QList<Choice> dragChoices() {
    return {{QStringLiteral("держать кнопку нажатой — как задумано"), kHold},
            {QStringLiteral("щелчок — взять, щелчок — положить"), kClick}};
}

// Falls back to the bare number when a value, such as one the school's file sets, is not among the
// offered choices.
QString choiceText(const QList<Choice>& choices, int value) {
    for (const Choice& c : choices)
        if (c.value == value)
            return c.text;
    return QString::number(value);
}

// The drag mode as the boxes' int; an unset mode stays unset.
std::optional<int> dragValue(const std::optional<Drag>& drag) {
    if (!drag)
        return std::nullopt;
    return *drag == Drag::Click ? kClick : kHold;
}

// A section's settings as results.csv would name them, the designed values too.
QString sectionRecord(const Section& s) {
    QStringList parts;
    if (s.size)
        parts << QStringLiteral("size=%1").arg(*s.size);
    if (s.paceTenths)
        parts << QStringLiteral("pace=%1").arg(*s.paceTenths / 10.0);
    if (s.doubleClickMs)
        parts << (*s.doubleClickMs == 0 ? QStringLiteral("doubleclick=desktop")
                                        : QStringLiteral("doubleclick=%1").arg(*s.doubleClickMs));
    if (s.drag)
        parts << (*s.drag == Drag::Click ? QStringLiteral("drag=click")
                                         : QStringLiteral("drag=hold"));
    // Joined by semicolons, and empty when the section sets nothing; scopeText turns this into
    // words for the scope's label.
    return parts.join(u';');
}

// Fills `box` with the choices. For the whole class a choice the school's
// file leaves alone is the designed one, and leaving it unset is the same;
// what the school's file sets comes first, as the unset choice. For a
// computer or a pupil the unset choice is the class's.
void fill(QComboBox* box, bool wholeClass, const std::optional<int>& school,
          const QList<Choice>& choices) {
    box->clear();
    // For a computer or a pupil the unset item comes first, so a box with nothing set shows that
    // it follows the class.
    if (!wholeClass)
        box->addItem(QStringLiteral("как для всего класса"), kUnset);
    else if (school)
        box->addItem(QStringLiteral("как в файле школы: %1").arg(choiceText(choices, *school)),
                     kUnset);
    // The first choice is taken as the designed one. For the whole class with no school value,
    // that entry carries kUnset itself, so picking it writes nothing and no separate unset item
    // exists. Example: the whole class while the school sets size 120. The first item names 120
    // and is unset, and picking 100 then stores an explicit 100.
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const bool designed = i == 0;
        box->addItem(choices[i].text,
                     designed && wholeClass && !school ? kUnset : choices[i].value);
    }
}

void choose(QComboBox* box, const std::optional<int>& value) {
    // A missing value, or one not among the items, shows as the unset item; max keeps the index at
    // 0 if neither is found.
    int index = value ? box->findData(*value) : -1;
    if (index < 0)
        index = box->findData(kUnset);
    box->setCurrentIndex(std::max(index, 0));
}

// The reverse of choose: kUnset becomes no value, so the setting is left out of the section.
std::optional<int> chosen(const QComboBox* box) {
    const int value = box->currentData().toInt();
    return value == kUnset ? std::nullopt : std::optional<int>(value);
}

// A wrapped note under a row, slightly smaller and in the placeholder colour so it reads as
// secondary to the boxes.
QLabel* explanation(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.92);
    label->setFont(small);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// Screen sizes as width × height, with non-breaking spaces so each size stays on one line when the
// note wraps.
QString screensText(const QList<QSize>& screens) {
    QStringList names;
    for (const QSize s : screens)
        names << QStringLiteral("%1\u00A0×\u00A0%2").arg(s.width()).arg(s.height());
    return names.join(QStringLiteral(", "));
}

// The note under the size box: the usual screens that screensFitting says hold the trainer window
// at `size` percent.
QString fitText(int size) {
    const QList<QSize> screens = screensFitting(size);
    if (screens.isEmpty())
        return QStringLiteral("Окно «Мышки» в %1 % не помещается ни на один обычный экран: "
                              "программа возьмёт наибольший размер, который помещается.")
            .arg(size);
    return QStringLiteral("Окно «Мышки» в %1 % помещается на экранах %2; на меньших программа "
                          "возьмёт наибольший размер, который помещается.")
        .arg(size)
        .arg(screensText(screens));
}

} // namespace

TrainerPreview::TrainerPreview(QWidget* parent) : QWidget(parent) {
    // About as tall as the window it shows is for its width.
    setMinimumSize(300, 240);
    // A fixed vertical policy keeps the picture at its hint's height while it widens with the
    // dialog.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TrainerPreview::setSize(int size) {
    // Repaints only on a real change, since sizeChosen calls this after every box change.
    if (size == size_)
        return;
    size_ = size;
    update();
}

void TrainerPreview::paintEvent(QPaintEvent*) {
    namespace d = trainerdesign;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // The window at 200 % fills the picture; its frame and bars at 100 %.
    const double clientW = d::kClientWidth / static_cast<double>(units::kTwipsPerPixel);
    // The client size in design pixels, converted from the design's twips.
    const double clientH = d::kClientHeight / static_cast<double>(units::kTwipsPerPixel);
    // `fit` is picture pixels per design pixel at 100 %. The window with its frame, doubled, must
    // fit inside the widget less 4 pixels on each side, and the tighter of the two ratios wins.
    const double fit = std::min((width() - 8) / ((clientW + d::kFrameWidth) * 2.0),
                                (height() - 8) / ((clientH + d::kFrameHeight) * 2.0));
    const double f = fit * size_ / 100.0; // picture pixels per design pixel
    const double titleH = 28 * fit;
    const double menuH = 22 * fit;
    // Half the frame width goes to each side of the client.
    const double border = d::kFrameWidth / 2.0 * fit;
    // The outer rectangle is centred in the widget: the client at f, the border on both sides, and
    // both bars above.
    const QRectF outer((width() - (clientW * f + 2 * border)) / 2.0,
                       (height() - (clientH * f + titleH + menuH + 2 * border)) / 2.0,
                       clientW * f + 2 * border, clientH * f + titleH + menuH + 2 * border);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.setBrush(QColor(0xd8, 0xd8, 0xd8));
    painter.drawRect(outer);
    painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), titleH),
                     QColor(0x3c, 0x5a, 0x8c));
    // The client sits below both bars, inset by the border; the menu bar spans only the client's
    // width.
    const QRectF client(outer.left() + border, outer.top() + titleH + menuH, clientW * f,
                        clientH * f);
    painter.fillRect(QRectF(client.left(), outer.top() + titleH, client.width(), menuH),
                     QColor(0xf0, 0xf0, 0xf0));
    painter.fillRect(client, colour::bgr(d::kBackground));

    // Maps a rectangle in trainer twips to picture coordinates inside the client: twips to design
    // pixels, then by f to picture pixels.
    const auto place = [&](const units::TwipsRect& r) {
        const double k = f / units::kTwipsPerPixel;
        return QRectF(client.left() + r.left * k, client.top() + r.top * k, r.width * k,
                      r.height * k);
    };
    const auto font = [&](double points, bool bold, bool italic) {
        QFont face(QStringLiteral("Liberation Sans"));
        // Points become pixels at 4/3 pixels per point (96 against 72 per inch), scaled by f. The
        // result is at least 1, since Qt accepts only positive pixel sizes.
        face.setPixelSize(std::max(1, static_cast<int>(points * 4.0 / 3.0 * f)));
        face.setBold(bold);
        face.setItalic(italic);
        return face;
    };
    painter.setPen(colour::bgr(d::kHeadingText));
    painter.setFont(font(22.2, true, true));
    painter.drawText(place(d::kHeading), Qt::AlignTop | Qt::AlignHCenter,
                     QStringLiteral("Левая кнопка мыши"));
    painter.setPen(Qt::black);
    painter.setFont(font(7.8, true, false));
    painter.drawText(place(d::kTask), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("Задание 2\n\nЩелкните левой кнопкой мыши по бегающей "
                                    "кнопке 10 раз"));
    const QRectF name = place(d::kName);
    // The name strip gets its own background before its text is drawn over it.
    painter.fillRect(name, colour::bgr(d::kNameBack));
    painter.setFont(font(10.8, true, true));
    painter.drawText(name, Qt::AlignTop | Qt::AlignLeft, QStringLiteral("Левая кнопка мыши"));

    // The mouse, drawn plainly: a body with two buttons and a wire.
    const QRectF mouse = place(d::kMousePicture);
    // The body is inset in the picture's rectangle by fixed fractions; the lines below split it
    // into two buttons and run the wire from its top to the picture's top edge.
    const QRectF body = mouse.adjusted(mouse.width() * 0.18, mouse.height() * 0.12,
                                       -mouse.width() * 0.18, -mouse.height() * 0.05);
    // Pen widths follow f but never drop below one pixel, so lines stay visible in small previews.
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, f)));
    painter.setBrush(QColor(0xc8, 0xc8, 0xc8));
    painter.drawRoundedRect(body, body.width() * 0.45, body.height() * 0.3);
    painter.drawLine(QPointF(body.center().x(), body.top()),
                     QPointF(body.center().x(), body.top() + body.height() * 0.4));
    painter.drawLine(QPointF(body.left(), body.top() + body.height() * 0.4),
                     QPointF(body.right(), body.top() + body.height() * 0.4));
    painter.drawLine(QPointF(body.center().x(), body.top()),
                     QPointF(body.center().x(), mouse.top()));
    painter.setPen(QPen(Qt::black, std::max(1.0, f)));
    // The line's ends are points in twips, mapped the same way place maps rectangles.
    const double k = f / units::kTwipsPerPixel;
    painter.drawLine(QPointF(client.left() + d::kLineFrom.x * k, client.top() + d::kLineFrom.y * k),
                     QPointF(client.left() + d::kLineTo.x * k, client.top() + d::kLineTo.y * k));

    // The button the pupil clicks, orange as in the trainer.
    const QRectF button = place(d::kButton);
    // The button's face and border, then its counter text centred on it.
    painter.setBrush(colour::bgr(d::kButtonFace));
    painter.setPen(QPen(QColor(0xc0, 0x60, 0x00), std::max(1.0, 2 * f)));
    painter.drawRect(button);
    painter.setPen(Qt::black);
    painter.setFont(font(19.2, true, false));
    painter.drawText(button, Qt::AlignCenter, QStringLiteral("0"));
}

// settings.ini is read once here; all edits go into file_ until save writes them.
PupilSettingsDialog::PupilSettingsDialog(Dialogs& dialogs, const QString& classFolder,
                                         const pupilsettings::File& school, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), folder_(classFolder), school_(school),
      file_(pupilsettings::read(classSettingsPath(classFolder))), scope_(new QComboBox(this)),
      size_(new QComboBox(this)), pace_(new QComboBox(this)), doubleClick_(new QComboBox(this)),
      drag_(new QComboBox(this)), fit_(explanation(QString(), this)), note_(new QLabel(this)),
      previewNote_(new QLabel(this)), preview_(new TrainerPreview(this)),
      save_(new QPushButton(QStringLiteral("Сохранить"), this)) {
    setWindowTitle(kPupilSettingsTitle);

    // headers_[0] is always the whole-class section, which scopeText and showScope rely on.
    // Computers follow, then class-list pupils.
    headers_ << QString::fromLatin1(pupilsettings::kPupilsSection);
    for (const QString& computer : classComputers(folder_))
        headers_ << QString::fromLatin1(pupilsettings::kComputerPrefix) + computer;
    // Without class.txt, no pupil scopes are offered.
    const QString listPath = QDir(folder_).filePath(QString::fromLatin1(classlist::kClassFileName));
    if (QFileInfo::exists(listPath))
        for (const QString& pupil : classlist::readNames(listPath).names)
            headers_ << QString::fromLatin1(pupilsettings::kPupilPrefix) + pupil;
    // Sections for computers and pupils the folder no longer shows stay,
    // and may be changed too.
    bool kiosk = false;
    for (const Section& section : file_.sections) {
        kiosk = kiosk || section.kiosk.has_value();
        // A section counts as known when find, looking up one of the offered headers, returns that
        // very section. Matching therefore follows whatever header rules find applies.
        const bool known = std::any_of(headers_.begin(), headers_.end(), [&](const QString& h) {
            return pupilsettings::find(file_, h) == &section;
        });
        if (!known)
            headers_ << section.header;
    }
    // One scope item per header, in the same order, so a scope's index is its header's index.
    for (int i = 0; i < headers_.size(); ++i)
        scope_->addItem(scopeText(i));

    auto* intro = new QLabel(
        QStringLiteral("«Мышка», «Щёлкоша» и «Вилюшка» берут эти настройки при запуске из файла "
                       "settings.ini в папке класса. Настройка ученика важнее настройки "
                       "компьютера, та — настройки всего класса, а она — файла школы."),
        this);
    intro->setWordWrap(true);

    auto* form = new QGridLayout;
    form->setColumnStretch(1, 1);
    int row = 0;
    // Adds a label, made the box's buddy, and an optional explanation on the next grid row under
    // the box; `row` is shared across calls.
    const auto addRow = [&](const QString& title, QComboBox* box, QLabel* about) {
        auto* label = new QLabel(title, this);
        label->setBuddy(box);
        form->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        form->addWidget(box, row, 1);
        ++row;
        if (about != nullptr) {
            form->addWidget(about, row, 1);
            ++row;
        }
    };
    addRow(QStringLiteral("Для кого:"), scope_,
           explanation(QStringLiteral("Весь класс, один компьютер (папка компьютера в папке "
                                      "класса) или один ученик из списка класса."),
                       this));
    addRow(QStringLiteral("Размер:"), size_, fit_);
    addRow(QStringLiteral("Темп:"), pace_,
           explanation(QStringLiteral("Во столько раз медленнее ползёт картинка в игре «Поймай» "
                                      "и идут ходы и время в «Щёлкоше»; остальное не меняется."),
                       this));
    addRow(QStringLiteral("Двойной щелчок:"), doubleClick_,
           explanation(QStringLiteral("Сколько может пройти между двумя щелчками, чтобы они "
                                      "считались двойным щелчком (на рабочем столе обычно "
                                      "400 мс)."),
                       this));
    addRow(QStringLiteral("Перетаскивание:"), drag_,
           explanation(QStringLiteral("Щелчок по картинке берёт её, она идёт за мышкой, второй "
                                      "щелчок кладёт её: в упражнении «Движ» и в игре с "
                                      "материками кнопку не нужно держать."),
                       this));
    // The stretch row after the last one keeps the rows at the top when the dialog is taller.
    form->setRowStretch(row, 1);

    // The note always names the school's file path. Lines are added for kiosk lines that saving
    // drops and for parts of the file that could not be read.
    QString noteText =
        QStringLiteral("Режим класса (окно на весь экран, его нельзя закрыть) здесь не задаётся: "
                       "только в файле школы %1, куда ученики не могут писать.")
            .arg(QDir::toNativeSeparators(pupilsettings::systemFilePath()));
    if (kiosk)
        noteText += u'\n' + QStringLiteral("Строка kiosk в settings.ini класса не действует и при "
                                           "сохранении будет убрана.");
    if (!file_.warnings.isEmpty())
        noteText += u'\n' + QStringLiteral("Не прочитано (при сохранении пропадёт): %1")
                                .arg(file_.warnings.join(QStringLiteral("; ")));
    note_->setText(noteText);
    note_->setWordWrap(true);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    previewNote_->setWordWrap(true);
    previewNote_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* previewTitle = new QLabel(QStringLiteral("Первое упражнение «Мышки»"), this);
    previewTitle->setAlignment(Qt::AlignHCenter);
    auto* right = new QVBoxLayout;
    right->addWidget(previewTitle);
    right->addWidget(preview_);
    right->addWidget(previewNote_);
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    // The form and the preview share the width in proportion 5 to 4.
    columns->addLayout(form, 5);
    columns->addLayout(right, 4);

    auto* buttons = new QDialogButtonBox(this);
    // Save has the accept role, but its clicked signal goes to save(), which accepts only after a
    // successful write.
    buttons->addButton(save_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(columns, 1);
    layout->addWidget(note_);
    layout->addWidget(buttons);

    connect(save_, &QPushButton::clicked, this, &PupilSettingsDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Changing the scope refills all four boxes from the new scope's section.
    connect(scope_, &QComboBox::currentIndexChanged, this, &PupilSettingsDialog::showScope);
    // A box change first stores all four boxes into the shown scope's section, then refreshes the
    // size note and preview. This order lets resolve see the new choice.
    for (QComboBox* box : {size_, pace_, doubleClick_, drag_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            keepScope();
            sizeChosen();
        });
    // The boxes keep their width whatever their longest entry (a pupil's
    // name with the settings after it), so the page does not jump.
    for (QComboBox* box : {scope_, size_, pace_, doubleClick_, drag_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(30);
    }
    // Shows the whole class first and sets shown_, which the box signals need before they store
    // anything.
    showScope(0);
    // The explanations wrap: the height is the one their lines take at this
    // width (a desktop theme's bigger font makes them longer).
    constexpr int kWidth = 900;
    // The layout is activated so its height for the width is known before the first show; the
    // dialog is at least 480 high.
    QWidget::layout()->activate();
    const int height = QWidget::layout()->hasHeightForWidth()
                           ? QWidget::layout()->totalHeightForWidth(kWidth)
                           : sizeHint().height();
    resize(kWidth, std::max(height, 480));
}

// A scope's item text: whom it is for and, when its section sets something, those settings in
// words.
QString PupilSettingsDialog::scopeText(int index) const {
    const QString& header = headers_[index];
    QString text;
    if (index == 0)
        text = QStringLiteral("Весь класс");
    else if (header.startsWith(QLatin1String(pupilsettings::kComputerPrefix)))
        text = QStringLiteral("Компьютер %1")
                   .arg(header.mid(qsizetype(sizeof pupilsettings::kComputerPrefix) - 1));
    else
        text = QStringLiteral("Ученик: %1")
                   .arg(header.mid(qsizetype(sizeof pupilsettings::kPupilPrefix) - 1));
    // keepScope calls this again after each change, so the item shows the section's current
    // settings.
    if (const Section* section = pupilsettings::find(file_, header);
        section && !section->isEmpty()) {
        const QString words = settingsWords(sectionRecord(*section));
        if (!words.isEmpty())
            text += QStringLiteral(" (%1)").arg(words);
    }
    return text;
}

void PupilSettingsDialog::showScope(int index) {
    if (index < 0 || index >= headers_.size())
        return;
    shown_ = -1; // the boxes are filled, not chosen by the teacher
    const bool wholeClass = index == 0;
    // The school's whole-class section supplies what the whole-class boxes inherit; for other
    // scopes fill ignores it.
    const Section* school =
        pupilsettings::find(school_, QString::fromLatin1(pupilsettings::kPupilsSection));
    // A default Section, with nothing set, is used when a section is missing, so each box then
    // shows its unset item.
    const Section none;
    const Section& s = school != nullptr ? *school : none;
    fill(size_, wholeClass, s.size, sizeChoices());
    fill(pace_, wholeClass, s.paceTenths, paceChoices());
    fill(doubleClick_, wholeClass, s.doubleClickMs, doubleClickChoices());
    fill(drag_, wholeClass, dragValue(s.drag), dragChoices());
    // The boxes are filled before choosing, because the unset item differs between the whole class
    // and other scopes.
    const Section* section = pupilsettings::find(file_, headers_[index]);
    const Section& own = section != nullptr ? *section : none;
    choose(size_, own.size);
    choose(pace_, own.paceTenths);
    choose(doubleClick_, own.doubleClickMs);
    choose(drag_, dragValue(own.drag));
    // shown_ is set only after choosing, so the signals from filling wrote into no section;
    // sizeChosen then runs once for the new scope.
    shown_ = index;
    sizeChosen();
}

void PupilSettingsDialog::keepScope() {
    // Nothing is stored while showScope fills the boxes.
    if (shown_ < 0)
        return;
    const QString& header = headers_[shown_];
    Section* section = pupilsettings::find(file_, header);
    // A scope with no section yet gets one; save drops it again if it ends up setting nothing.
    if (section == nullptr) {
        file_.sections.append(Section{header, {}, {}, {}, {}, {}});
        // The pointer is taken after the append, so it points at the new element.
        section = &file_.sections.last();
    }
    section->size = chosen(size_);
    section->paceTenths = chosen(pace_);
    section->doubleClickMs = chosen(doubleClick_);
    const std::optional<int> drag = chosen(drag_);
    section->drag =
        drag ? std::optional<Drag>(*drag == kClick ? Drag::Click : Drag::Hold) : std::nullopt;
    scope_->setItemText(shown_, scopeText(shown_));
}

// The size the scope's pupils get, with what the less specific sections set.
void PupilSettingsDialog::sizeChosen() {
    // Also skipped while showScope fills the boxes; showScope calls this itself once it is done.
    if (shown_ < 0)
        return;
    const QString& header = headers_[shown_];
    // The computer or pupil name is the header minus that prefix, or empty when the header has
    // another prefix. With neither prefix, both names are empty.
    const auto name = [&](const char* prefix) {
        const QLatin1String p(prefix);
        return header.startsWith(p) ? header.mid(p.size()) : QString();
    };
    // resolve combines the school's file, the class file with the edits so far, and the computer
    // and pupil sections into what the pupils actually get.
    const pupilsettings::Settings settings = pupilsettings::resolve(
        school_, file_, name(pupilsettings::kComputerPrefix), name(pupilsettings::kPupilPrefix));
    const int size = settings.size;
    fit_->setText(fitText(size));
    // Each size item's tooltip tells how that size fits screens; the unset item's tooltip is
    // cleared.
    for (int i = 0; i < size_->count(); ++i) {
        const int value = size_->itemData(i).toInt();
        size_->setItemData(i, value == kUnset ? QVariant() : QVariant(fitText(value)),
                           Qt::ToolTipRole);
    }
    preview_->setSize(size);
    // The side of the clickable button at that size, shown under the preview.
    const int button = trainerButtonPixels(size);
    previewNote_->setText(QStringLiteral("Размер %1 %: кнопка, по которой щёлкает ученик, — "
                                         "%2\u00A0×\u00A0%2\u00A0пикс.")
                              .arg(size)
                              .arg(button));
}

bool PupilSettingsDialog::save() {
    keepScope();
    // A new File is built for writing, leaving file_ as it is. Sections that set nothing,
    // including ones keepScope created, are left out, and the unread parts listed in warnings are
    // not carried over.
    pupilsettings::File out;
    for (const Section& kept : file_.sections) {
        // The classroom mode counts only in the school's file.
        Section section = kept;
        section.kiosk.reset();
        if (!section.isEmpty())
            out.sections.append(section);
    }
    // An error text comes back, empty on success; on failure the dialog stays open with the
    // teacher's choices.
    const QString failed = writeClassSettings(folder_, out);
    if (!failed.isEmpty()) {
        dialogs_.message(this, failed, kPupilSettingsTitle, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    accept();
    return true;
}

bool editPupilSettings(QWidget* parent, Dialogs& dialogs, const QString& classFolder) {
    // The school's file is read again for each dialog, which runs modally on the stack.
    PupilSettingsDialog dialog(dialogs, classFolder,
                               pupilsettings::read(pupilsettings::systemFilePath()), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace journal
