#pragma once
// What the three pupil programs share about a pupil's results: the results
// folder (a class's own folder once the pupil picks a name from its list),
// the name prompt, and the class record with the pupil's run.

#include "ClassList.h"
#include "ClassRecorder.h"
#include "Clock.h"
#include "PupilSettings.h"
#include "ResultsFolder.h"
#include "ResultsStore.h"

#include <QList>
#include <QString>

#include <memory>

class Dialogs;
class QWidget;

// The name prompt's texts, the same in every program.
inline const QString kNamePrompt = QStringLiteral("Введите Ваше имя, пожалуйста");
inline const QString kNameTitle = QStringLiteral("Пользователь");

// Who writes the class record: this computer, this account, `program` and
// the suite's version.
results::RecordWriter recordWriter(const QString& program);

// The classroom mode asks for the largest size; the window is shown at the
// largest that fits the screen.
pupilsettings::Settings classroomSize(pupilsettings::Settings settings);

class PupilSession {
public:
    struct Setup {
        resultsfolder::Files files;          // the results folder without a class
        QList<classlist::ClassList> classes; // the class lists found for this start
        results::RecordWriter writer;
        results::ClassRecorder::RunIds runIds = results::randomRunId;
        // The school's settings for pupils and this computer's name, which
        // picks the class file's [computer:NAME] section.
        pupilsettings::File schoolSettings;
        QString computer;
    };

    PupilSession(Setup setup, Dialogs& dialogs, const Clock& clock);
    // The set-up of a program's start: the results folder that the menu,
    // the school's setting or --folder names (else the working folder), made
    // when missing, and the class lists found for it. A folder that cannot be
    // used is told in a message titled `title`; the working folder is used.
    static Setup atStart(bool fromMenu, const QString& folderOption, const QString& program,
                         Dialogs& dialogs, const QString& title);
    ~PupilSession();
    PupilSession(const PupilSession&) = delete;
    PupilSession& operator=(const PupilSession&) = delete;

    // The name prompt: the class lists' picker where there are lists, else
    // the input box. Starts the next pupil's run with the answer; a pupil who
    // picks a class keeps the results in that class's folder from now on.
    QString askName(QWidget* parent, const QString& prompt, const QString& title);
    // For a game: the picker before the window (or over `parent`) when there
    // are class lists; without them, no name is asked and the run has none.
    void askNameFromList(QWidget* parent = nullptr);
    // The next pupil's run, without asking.
    void startRun(const QString& pupil);

    // Where the results go now.
    const resultsfolder::Files& files() const { return files_; }
    const QList<classlist::ClassList>& classes() const { return classes_; }
    // Appends res.txt records and class record lines, in the order handed over.
    results::Appender& appender() { return *appender_; }
    const results::ClassRecorder& record() const { return *record_; }

    const Clock& clock() const { return clock_; }

    // The settings for the pupil now at the computer: the school's and, once
    // a class is known (the only one, or the one picked), the class's for
    // this computer and the picked pupil.
    const pupilsettings::Settings& settings() const { return settings_; }
    // The settings the record gives with each line: the size the windows
    // are shown at, the rest as settings() has them.
    pupilsettings::Settings settingsUsed() const;

    // A line of the current run, stamped with the clock's date and time and
    // the settings used.
    void write(const results::Activity& activity);
    // Tells, once per run, a line that could not be saved.
    void tellFailure(QWidget* parent, const QString& title);

private:
    void useFolder(const resultsfolder::Files& files);
    // Works the settings out again for the class in `classFolder` (empty:
    // none) and `pupil`; what was ignored goes to stderr.
    void settle(const QString& classFolder, const QString& pupil);

    Dialogs& dialogs_;
    const Clock& clock_;
    resultsfolder::Files base_; // without a class
    resultsfolder::Files files_;
    QList<classlist::ClassList> classes_;
    pupilsettings::File schoolSettings_;
    QString computer_;
    pupilsettings::Settings settings_;
    std::unique_ptr<results::Appender> appender_;
    std::unique_ptr<results::ClassRecorder> record_;
};
