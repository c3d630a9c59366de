#include "NamePicker.h"

#include "Units.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
const QString kNamesHeading = QStringLiteral("Найди своё имя");
const QString kClassesHeading = QStringLiteral("Выбери свой класс");
const QString kBackToClasses = QStringLiteral("← Классы");
const QString kPrevious = QStringLiteral("← Назад");
const QString kNext = QStringLiteral("Дальше →");
const QString kOther = QStringLiteral("Другое имя…");

// Large enough for a small hand on a mouse, and to read from a step away;
// in design pixels and points, grown to the pupils' size.
constexpr qreal kButtonPoints = 16;
constexpr qreal kHeadingPoints = 22;
constexpr int kMinTarget = 44;
constexpr int kTextPadding = 20; // each side of a name, beyond the style's own
constexpr int kSpacing = 8;
// What the window manager's title bar and frame take, which the window
// cannot know before it is shown.
constexpr int kFrameHeight = 40;
constexpr int kFrameWidth = 16;

int ceilDiv(qsizetype a, int b) {
    return static_cast<int>((a + b - 1) / b);
}

// A button for `textWidth` pixels of text; even "Я" or "1а" gets a wide one.
QSize buttonFor(const QFontMetrics& metrics, int textWidth) {
    const int target = units::pixels(kMinTarget);
    return {std::max(3 * target, textWidth + 2 * units::pixels(kTextPadding)),
            std::max(target, metrics.height() + units::pixels(24))};
}

int spacing() {
    return units::pixels(kSpacing);
}
} // namespace

NamePicker::NamePicker(Dialogs& dialogs, QList<classlist::ClassList> classes, QString prompt,
                       const QString& title, QRect area, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), classes_(std::move(classes)), prompt_(std::move(prompt)),
      area_(area) {
    setWindowTitle(title);
    // A close box only: nothing here to make larger or smaller.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont big = font();
    big.setPointSizeF(units::points(kButtonPoints));
    setFont(big);
    for (const classlist::ClassList& c : std::as_const(classes_))
        classNames_.append(c.name);

    lblHeading_ = new QLabel(this);
    lblHeading_->setObjectName(QStringLiteral("lblHeading"));
    QFont heading = big;
    heading.setPointSizeF(units::points(kHeadingPoints));
    heading.setBold(true);
    lblHeading_->setFont(heading);
    lblHeading_->setAlignment(Qt::AlignCenter);

    grid_ = new QWidget(this);
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(spacing());
    gridLayout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto makeButton = [this](const QString& name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setMinimumSize(buttonFor(fontMetrics(), fontMetrics().horizontalAdvance(text)));
        return button;
    };
    btnClasses_ = makeButton(QStringLiteral("btnClasses"), kBackToClasses);
    btnPrev_ = makeButton(QStringLiteral("btnPrev"), kPrevious);
    btnNext_ = makeButton(QStringLiteral("btnNext"), kNext);
    btnOther_ = makeButton(QStringLiteral("btnOther"), kOther);
    connect(btnClasses_, &QPushButton::clicked, this, &NamePicker::showClasses);
    connect(btnPrev_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(btnNext_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(btnOther_, &QPushButton::clicked, this, &NamePicker::btnOther_Click);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(spacing());
    bottom->addWidget(btnClasses_);
    bottom->addStretch();
    bottom->addWidget(btnPrev_);
    bottom->addWidget(btnNext_);
    bottom->addStretch();
    bottom->addWidget(btnOther_);

    auto* column = new QVBoxLayout(this);
    // The style's margins, grown to the pupils' size like everything within.
    const auto margin = [this](QStyle::PixelMetric metric) {
        return units::pixels(style()->pixelMetric(metric, nullptr, this));
    };
    column->setContentsMargins(
        margin(QStyle::PM_LayoutLeftMargin), margin(QStyle::PM_LayoutTopMargin),
        margin(QStyle::PM_LayoutRightMargin), margin(QStyle::PM_LayoutBottomMargin));
    column->setSpacing(spacing());
    column->addWidget(lblHeading_);
    column->addWidget(grid_, 0, Qt::AlignHCenter);
    column->addLayout(bottom);
    column->setSizeConstraint(QLayout::SetFixedSize);

    if (classes_.size() == 1)
        showNames(0);
    else
        showClasses();
}

int NamePicker::pageCount() const {
    return std::max(1, ceilDiv(texts().size(), rows_ * columns_));
}

const QStringList& NamePicker::texts() const {
    return classIndex_ < 0 ? classNames_ : classes_.at(classIndex_).names;
}

void NamePicker::showClasses() {
    classIndex_ = -1;
    lblHeading_->setText(kClassesHeading);
    btnClasses_->hide();
    fitPages();
    showPage(0);
}

void NamePicker::showNames(int classIndex) {
    classIndex_ = classIndex;
    lblHeading_->setText(kNamesHeading);
    btnClasses_->setVisible(classes_.size() > 1);
    fitPages();
    showPage(0);
}

// The largest grid of equal buttons that fits the work area; when one page
// holds everything, as few columns as the rows allow, filled evenly.
void NamePicker::fitPages() {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& text : texts())
        widest = std::max(widest, metrics.horizontalAdvance(text));
    buttonSize_ = buttonFor(metrics, widest);

    const QMargins margins = layout()->contentsMargins();
    const int chrome =
        margins.top() + margins.bottom() + 2 * spacing() + lblHeading_->sizeHint().height() +
        btnOther_->sizeHint().expandedTo(btnOther_->minimumSize()).height() + kFrameHeight;
    const int height = area_.height() - chrome;
    const int width = area_.width() - margins.left() - margins.right() - kFrameWidth;
    const int rowsMax = std::max(1, (height + spacing()) / (buttonSize_.height() + spacing()));
    const int columnsMax = std::max(1, (width + spacing()) / (buttonSize_.width() + spacing()));

    const qsizetype count = std::max<qsizetype>(1, texts().size());
    if (count <= rowsMax * columnsMax) {
        columns_ = ceilDiv(count, rowsMax);
        rows_ = ceilDiv(count, columns_);
    } else {
        rows_ = rowsMax;
        columns_ = columnsMax;
    }
    // Every page the same size, so the buttons below stay where they are.
    grid_->setFixedSize(columns_ * buttonSize_.width() + (columns_ - 1) * spacing(),
                        rows_ * buttonSize_.height() + (rows_ - 1) * spacing());
}

void NamePicker::showPage(int page) {
    const int perPage = rows_ * columns_;
    page_ = std::clamp(page, 0, pageCount() - 1);
    const QStringList& all = texts();
    const int first = page_ * perPage;
    const int shown = static_cast<int>(std::min<qsizetype>(perPage, all.size() - first));

    for (QPushButton* button : std::as_const(choices_)) {
        gridLayout_->removeWidget(button);
        button->hide();
    }
    // The buttons are kept and reused: a click on one may turn the page.
    while (pool_.size() < shown) {
        auto* button = new QPushButton(grid_);
        button->setObjectName(QStringLiteral("btnChoice"));
        button->installEventFilter(this);
        const int slot = static_cast<int>(pool_.size());
        connect(button, &QPushButton::clicked, this,
                [this, slot] { choose(page_ * rows_ * columns_ + slot); });
        pool_.append(button);
    }
    choices_.clear();
    for (int i = 0; i < shown; ++i) {
        QPushButton* button = pool_.at(i);
        button->setText(all.at(first + i));
        button->setFixedSize(buttonSize_);
        gridLayout_->addWidget(button, i % rows_, i / rows_);
        button->show();
        choices_.append(button);
    }

    const bool paged = pageCount() > 1;
    btnPrev_->setVisible(paged);
    btnNext_->setVisible(paged);
    btnPrev_->setEnabled(page_ > 0);
    btnNext_->setEnabled(page_ + 1 < pageCount());
    if (!choices_.isEmpty())
        choices_.first()->setFocus();
    else
        btnOther_->setFocus();
    place();
}

void NamePicker::place() {
    adjustSize();
    QRect frame(QPoint(), size());
    frame.moveCenter(area_.center());
    move(frame.topLeft());
}

void NamePicker::choose(int index) {
    if (classIndex_ < 0)
        showNames(index);
    else
        finish({texts().at(index), classIndex_});
}

void NamePicker::btnOther_Click() {
    const QString typed = dialogs_.input(this, prompt_, windowTitle(), QString());
    // A cancelled box brings the pupil back to the names.
    if (!typed.trimmed().isEmpty())
        finish({typed, classIndex_});
}

void NamePicker::finish(PupilPick pick) {
    pick_ = std::move(pick);
    emit picked(pick_);
    accept();
}

// Arrow keys move through the grid as the names run: down a column and on to
// the next; left and right go to the neighbouring column.
bool NamePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int at = static_cast<int>(choices_.indexOf(watched));
    if (at < 0)
        return QDialog::eventFilter(watched, event);
    const int count = static_cast<int>(choices_.size());
    const int lastColumn = (count - 1) / rows_;
    int to = at;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
        to = at - 1;
        break;
    case Qt::Key_Down:
        to = at + 1;
        break;
    case Qt::Key_Left:
        to = at - rows_;
        break;
    case Qt::Key_Right:
        // From a full column into a shorter last one: its last name.
        to = at / rows_ < lastColumn ? std::min(at + rows_, count - 1) : count;
        break;
    case Qt::Key_PageUp:
        if (page_ > 0)
            showPage(page_ - 1);
        return true;
    case Qt::Key_PageDown:
        if (page_ + 1 < pageCount())
            showPage(page_ + 1);
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
    if (to >= 0 && to < count)
        choices_.at(to)->setFocus(Qt::OtherFocusReason);
    return true;
}
