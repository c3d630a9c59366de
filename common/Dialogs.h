#pragma once
// Message and input boxes behind an interface, so that tests can answer them
// from a script and check what was shown.

#include <QtCore/QString>

class QWidget;

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Exclamation, Error };
enum class MsgResult { Ok, Cancel, Yes, No };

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
};

class QtDialogs final : public Dialogs {
public:
    MsgResult message(QWidget* parent, const QString& text, const QString& title,
                      MsgButtons buttons, MsgIcon icon) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultText) override;
    void notify(QWidget* parent, const QString& text, const QString& title, MsgIcon icon) override;
};
