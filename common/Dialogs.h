#pragma once
// Message and input boxes behind an interface, so that tests can answer them
// from a script and check what was shown.

#include "ClassList.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Exclamation, Error };
enum class MsgResult { Ok, Cancel, Yes, No };

// The pupil's answer to the name picker.
struct PupilPick {
    QString name;        // empty when the picker was closed without a name
    int classIndex = -1; // the chosen class in the list shown; -1 when none
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal box; closing it with the title bar's close box counts as Cancel
    // (or No, for a Yes/No box).
    virtual MsgResult message(QWidget* parent, const QString& text, const QString& title,
                              MsgButtons buttons, MsgIcon icon) = 0;
    // Modal one-line input box with OK and Cancel; Cancel gives an empty text.
    virtual QString input(QWidget* parent, const QString& prompt, const QString& title,
                          const QString& defaultText) = 0;
    // A box with OK that blocks nothing: the caller goes on at once and the
    // program keeps running while it is open.
    virtual void notify(QWidget* parent, const QString& text, const QString& title,
                        MsgIcon icon) = 0;
    // Modal window where the pupil finds their name in a class list (choosing
    // the class first when there are several); another name is typed in the
    // input box with `prompt` and `title`. Without classes, only that box.
    virtual PupilPick pickName(QWidget* parent, const QList<classlist::ClassList>& classes,
                               const QString& prompt, const QString& title) = 0;
    // Modal list with OK and Cancel to choose one of `items`: the chosen
    // one's index, or -1 on Cancel.
    virtual int chooseItem(QWidget* parent, const QString& prompt, const QString& title,
                           const QStringList& items) = 0;
};

class QtDialogs final : public Dialogs {
public:
    MsgResult message(QWidget* parent, const QString& text, const QString& title,
                      MsgButtons buttons, MsgIcon icon) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultText) override;
    void notify(QWidget* parent, const QString& text, const QString& title, MsgIcon icon) override;
    PupilPick pickName(QWidget* parent, const QList<classlist::ClassList>& classes,
                       const QString& prompt, const QString& title) override;
    int chooseItem(QWidget* parent, const QString& prompt, const QString& title,
                   const QStringList& items) override;
};
