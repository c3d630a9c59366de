/*
 * Qt's message, input, list and name-picker boxes behind the Dialogs interface, with the Russian
 * captions set on every button. message, input and chooseItem run modally with exec(), while
 * notify builds a box on the heap, shows it and returns at once. Each box goes through fill for
 * its title, text and icon where it has them, and through growButtons once its buttons exist.
 * pickName falls back to the plain input box when there are no classes, else runs a NamePicker
 * sized to the parent's screen.
 */
#include "Dialogs.h"

#include "LineBreaks.h"
#include "NamePicker.h"
#include "Units.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {
// The captions a Russian desktop shows on the standard buttons.
const QString kOk = QStringLiteral("ОК");
const QString kCancel = QStringLiteral("Отмена");
const QString kYes = QStringLiteral("Да");
const QString kNo = QStringLiteral("Нет");

// A pupil's most frequent target: at a pupil's size its buttons are at least
// the classic 75 × 23 pixels at that size, not only as tall as the larger
// text. At the design's size the style's own buttons stay as they are.
void growButtons(QWidget& dialog) {
    // At the design's scale the function returns at once, so the style's own button sizes stay.
    if (units::scalePercent() == 100)
        return;
    // 75 × 23 design pixels, given in twips and grown by units::size to the current scale.
    const QSize least = units::size(75 * units::kTwipsPerPixel, 23 * units::kTwipsPerPixel);
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        button->setMinimumSize(least);
}

void fill(QMessageBox& box, const QString& text, const QString& title, MsgIcon icon) {
    box.setWindowTitle(title);
    box.setText(lines::forDisplay(text));
    // Plain text, so a name or message containing < or & is shown as typed and not read as markup.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
}
} // namespace

MsgResult QtDialogs::message(QWidget* parent, const QString& text, const QString& title,
                             MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(parent);
    fill(box, text, title, icon);
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    switch (buttons) {
    case MsgButtons::Ok:
        first = box.addButton(kOk, QMessageBox::AcceptRole);
        // On a box with OK alone, Escape presses OK too.
        box.setEscapeButton(first);
        break;
    case MsgButtons::OkCancel:
        first = box.addButton(kOk, QMessageBox::AcceptRole);
        second = box.addButton(kCancel, QMessageBox::RejectRole);
        box.setEscapeButton(second);
        break;
    case MsgButtons::YesNo:
        first = box.addButton(kYes, QMessageBox::YesRole);
        second = box.addButton(kNo, QMessageBox::NoRole);
        box.setEscapeButton(second);
        break;
    }
    // The first button, OK or Yes, is the one Enter presses.
    box.setDefaultButton(first);
    growButtons(box);
    box.exec();
    // Any answer but the first button counts as the second, including Escape or the title bar's
    // close box.
    const bool firstChosen = box.clickedButton() == first;
    switch (buttons) {
    case MsgButtons::Ok:
        // A box with OK alone gives Ok however it was closed.
        return MsgResult::Ok;
    case MsgButtons::OkCancel:
        return firstChosen ? MsgResult::Ok : MsgResult::Cancel;
    case MsgButtons::YesNo:
        return firstChosen ? MsgResult::Yes : MsgResult::No;
    }
    // Reached only for a value outside the enum.
    return MsgResult::Cancel;
}

QString QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                         const QString& defaultText) {
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(lines::forDisplay(prompt));
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(kOk);
    dialog.setCancelButtonText(kCancel);
    growButtons(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void QtDialogs::notify(QWidget* parent, const QString& text, const QString& title, MsgIcon icon) {
    // On the heap because the call returns while the box is still open; WA_DeleteOnClose frees it
    // once it closes.
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    fill(*box, text, title, icon);
    QPushButton* ok = box->addButton(kOk, QMessageBox::AcceptRole);
    box->setEscapeButton(ok);
    box->setDefaultButton(ok);
    growButtons(*box);
    // show(), not exec(): the caller goes on at once.
    box->show();
}

PupilPick QtDialogs::pickName(QWidget* parent, const QList<classlist::ClassList>& classes,
                              const QString& prompt, const QString& title) {
    if (classes.isEmpty())
        return {input(parent, prompt, title, QString()), -1};
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a parent the primary screen is used, and without any screen an 800 × 600 area.
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    NamePicker picker(*this, classes, prompt, title, area, parent);
    picker.exec();
    // Closing the picker without a choice leaves pick() at its defaults: an empty name and class
    // -1.
    return picker.pick();
}

int QtDialogs::chooseItem(QWidget* parent, const QString& prompt, const QString& title,
                          const QStringList& items) {
    // An empty list gives -1 at once and shows no box.
    if (items.isEmpty())
        return -1;
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(lines::forDisplay(prompt));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // Every item in sight: a class of thirty computers is no drop-down.
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setTextValue(items.first());
    dialog.setOkButtonText(kOk);
    dialog.setCancelButtonText(kCancel);
    growButtons(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    // indexOf finds the first match, so a duplicated item always gives the index of its first
    // copy.
    return static_cast<int>(items.indexOf(dialog.textValue()));
}
