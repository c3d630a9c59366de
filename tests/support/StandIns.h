#pragma once
// Scripted stand-ins for the services a window is given: they record what the
// window asked for and answer from a script. Those the rules use too are in
// CoreStandIns.h.

#include "CoreStandIns.h"
#include "Dialogs.h"
#include "PupilSession.h"
#include "WorkArea.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

struct ShownMessage {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

class ScriptedDialogs final : public Dialogs {
public:
    QList<ShownMessage> messages; // every message box shown, in order
    QQueue<MsgResult> answers;    // answers to message boxes; OK/Yes when empty
    QList<QString> prompts;       // every input box's prompt
    QList<QString> inputTitles;
    QQueue<QString> inputAnswers;    // answers to input boxes; "" when empty
    std::function<void()> onMessage; // runs while a box is "open", before it answers
    QList<ShownMessage> notices;     // every box that blocks nothing, in order
    QList<QList<classlist::ClassList>> pickerClasses; // the classes each name picker offered
    // Answers to name pickers; when empty the picker answers as the input box
    // (from inputAnswers, recording the prompt), with no class.
    QQueue<PupilPick> picks;
    QList<QStringList> choiceItems; // the items each list to choose from offered
    QList<QString> choicePrompts;
    QQueue<int> choices; // answers to those lists; the first item when empty

    MsgResult message(QWidget*, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override {
        messages.append({text, title, buttons, icon});
        if (onMessage)
            onMessage();
        if (!answers.isEmpty())
            return answers.dequeue();
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }

    QString input(QWidget*, const QString& prompt, const QString& title,
                  const QString& defaultText) override {
        prompts.append(prompt);
        inputTitles.append(title);
        if (!inputAnswers.isEmpty())
            return inputAnswers.dequeue();
        return defaultText;
    }

    void notify(QWidget*, const QString& text, const QString& title, MsgIcon icon) override {
        notices.append({text, title, MsgButtons::Ok, icon});
    }

    PupilPick pickName(QWidget* parent, const QList<classlist::ClassList>& classes,
                       const QString& prompt, const QString& title) override {
        pickerClasses.append(classes);
        if (!picks.isEmpty())
            return picks.dequeue();
        return {input(parent, prompt, title, QString()), -1};
    }

    int chooseItem(QWidget*, const QString& prompt, const QString&,
                   const QStringList& items) override {
        choiceItems.append(items);
        choicePrompts.append(prompt);
        if (!choices.isEmpty())
            return choices.dequeue();
        return items.isEmpty() ? -1 : 0;
    }

    void clear() {
        choiceItems.clear();
        choicePrompts.clear();
        messages.clear();
        notices.clear();
        prompts.clear();
        inputTitles.clear();
        pickerClasses.clear();
    }
};

// A session over a test's results folder, with class lists when given: this
// computer is "pc-7", the account "pupil", and the runs are numbered
// 0000000000000001, 0000000000000002 ...
inline PupilSession::Setup testSession(const QString& folder, const QString& program,
                                       QList<classlist::ClassList> classes = {}) {
    auto counter = std::make_shared<std::uint64_t>(0);
    return {resultsfolder::Files(folder),
            std::move(classes),
            results::RecordWriter{QStringLiteral("pc-7"), QStringLiteral("pupil"), program,
                                  QStringLiteral("1.0")},
            [counter] { return QStringLiteral("%1").arg(++*counter, 16, 10, QLatin1Char('0')); },
            pupilsettings::File{},
            QStringLiteral("pc-7")};
}

// The desktop with the work area and the window frame the test chooses (the
// offscreen platform draws no frames).
class ScriptedWorkArea final : public WorkArea {
public:
    QRect area{0, 0, 1280, 984};
    QMargins frame;
    QRect pixels() const override { return area; }
    QMargins frameMargins(const QWidget&) const override { return frame; }
};
