/*
 * Sets up and runs a pupil's session: where results go, which classes exist, and which settings
 * apply. atStart gathers everything into a Setup: the results folder, the class lists, the record
 * writer, the school's settings file and this computer's folder name. The constructor builds the
 * appender and the class recorder on that Setup, then settles the settings. askName gets a name,
 * moves the record to the chosen class's folder, settles the settings again and starts a run.
 * write stamps each activity with the clock's time and the settings in force.
 */
#include "PupilSession.h"

#include "Clock.h"
#include "Dialogs.h"

#include "Identity.h"
#include "Units.h"

#include <QDir>
#include <QGuiApplication>
#include <QStyleHints>
#include <QSysInfo>

#include <cstdio>
#include <pwd.h>
#include <unistd.h>

namespace {

// The pupil's double-click interval for the program's own windows; without
// one, the desktop's (-1 gives the platform's value back).
void applyDoubleClick(const pupilsettings::Settings& settings) {
    // Only a GUI application has style hints; under a bare QCoreApplication nothing is changed.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(
            settings.doubleClickMs > 0 ? settings.doubleClickMs : -1);
}

} // namespace

pupilsettings::Settings classroomSize(pupilsettings::Settings settings) {
    // In kiosk mode the largest size in kSizes replaces whatever size the settings asked for.
    if (settings.kiosk)
        settings.size = pupilsettings::kSizes.back();
    return settings;
}

results::RecordWriter recordWriter(const QString& program) {
    // The USER variable first, then the password entry of the real user id; when both fail the
    // account stays empty.
    QString account = qEnvironmentVariable("USER");
    if (account.isEmpty()) {
        if (const passwd* entry = ::getpwuid(::getuid()))
            account = QString::fromLocal8Bit(entry->pw_name);
    }
    return {QSysInfo::machineHostName(), account, program, QString::fromLatin1(identity::kVersion)};
}

PupilSession::Setup PupilSession::atStart(bool fromMenu, const QString& folderOption,
                                          const QString& program, Dialogs& dialogs,
                                          const QString& title) {
    const resultsfolder::Request request = resultsfolder::systemRequest(fromMenu, folderOption);
    const resultsfolder::Opened opened =
        resultsfolder::open(resultsfolder::folderFor(request), QDir::currentPath());
    // A folder that cannot be used is reported, and the session goes on in the folder open gave
    // back instead, with the current directory passed as its fallback.
    if (!opened.failure.isEmpty())
        dialogs.message(nullptr,
                        QStringLiteral("%1.\nРезультаты будут записаны в папку «%2».")
                            .arg(opened.failure, QDir::toNativeSeparators(opened.files.folder())),
                        title, MsgButtons::Ok, MsgIcon::Exclamation);
    return {opened.files,
            classlist::findClasses(request, opened.files.folder()),
            recordWriter(program),
            results::randomRunId,
            pupilsettings::read(pupilsettings::systemFilePath()),
            resultsfolder::computerFolderName(request.hostName)};
}

PupilSession::PupilSession(Setup setup, Dialogs& dialogs, const Clock& clock)
    : dialogs_(dialogs), clock_(clock), base_(setup.files), files_(setup.files),
      classes_(std::move(setup.classes)), schoolSettings_(std::move(setup.schoolSettings)),
      computer_(std::move(setup.computer)), appender_(std::make_unique<results::Appender>()),
      record_(std::make_unique<results::ClassRecorder>(
          *appender_, files_.classRecord(), std::move(setup.writer), std::move(setup.runIds))) {
    // The school file's warnings go to stderr, once, at start.
    for (const QString& warning : std::as_const(schoolSettings_.warnings))
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    // With one class the class is known before any name is picked.
    settle(classes_.size() == 1 ? classes_.first().folder : QString(), QString());
}

// The recorder goes first: the appender writes what still waits as it goes.
PupilSession::~PupilSession() {
    record_.reset();
    appender_.reset();
    // Default settings are applied on the way out, so a positive doubleClickMs does not outlive
    // the session.
    applyDoubleClick({});
}

QString PupilSession::askName(QWidget* parent, const QString& prompt, const QString& title) {
    QString name;
    if (classes_.isEmpty()) {
        // A cancelled box gives an empty name, and a run is still started with it.
        name = dialogs_.input(parent, prompt, title, QString());
    } else {
        const PupilPick pick = dialogs_.pickName(parent, classes_, prompt, title);
        name = pick.name;
        // A pupil who chose no class writes where the program started to.
        useFolder(base_);
        // A class index that is -1 or out of range counts as no class chosen.
        const bool inClass = pick.classIndex >= 0 && pick.classIndex < classes_.size();
        // With no class chosen but only one class, that class's settings still apply.
        settle(inClass ? classes_[pick.classIndex].folder
                       : (classes_.size() == 1 ? classes_.first().folder : QString()),
               name);
        if (inClass) {
            // A class folder this computer cannot write into leaves the
            // results where they were, as at the start.
            const resultsfolder::Opened opened =
                resultsfolder::open(classes_[pick.classIndex].resultsFolder, base_.folder());
            if (!opened.failure.isEmpty())
                dialogs_.message(
                    parent,
                    QStringLiteral("%1.\nРезультаты будут записаны в папку «%2».")
                        .arg(opened.failure, QDir::toNativeSeparators(opened.files.folder())),
                    title, MsgButtons::Ok, MsgIcon::Exclamation);
            useFolder(opened.files);
        }
    }
    // Every path through askName starts a run, even with an empty name.
    startRun(name);
    return name;
}

void PupilSession::askNameFromList(QWidget* parent) {
    // Without classes no box is shown, and the run starts without a name.
    if (classes_.isEmpty())
        startRun(QString());
    else
        askName(parent, kNamePrompt, kNameTitle);
}

void PupilSession::startRun(const QString& pupil) {
    record_->startRun(pupil);
}

void PupilSession::useFolder(const resultsfolder::Files& files) {
    files_ = files;
    // The recorder writes into the class record of the new folder from here on.
    record_->setPath(files_.classRecord());
}

void PupilSession::settle(const QString& classFolder, const QString& pupil) {
    // Without a class folder an empty File is used, so only the school's, the computer's and the
    // pupil's settings apply.
    const pupilsettings::File classFile =
        classFolder.isEmpty()
            ? pupilsettings::File{}
            : pupilsettings::read(
                  QDir(classFolder).filePath(QString::fromLatin1(pupilsettings::kClassFileName)));
    QStringList warnings = classFile.warnings;
    // resolve adds its own warnings to the class file's, and classroomSize runs last, so kiosk
    // mode overrides any size resolved.
    settings_ = classroomSize(
        pupilsettings::resolve(schoolSettings_, classFile, computer_, pupil, &warnings));
    applyDoubleClick(settings_);
    for (const QString& warning : std::as_const(warnings))
        std::fprintf(stderr, "%s\n", qPrintable(warning));
}

void PupilSession::write(const results::Activity& activity) {
    results::Activity line = activity;
    // Each line carries the settings in force when it was written, with the size actually on
    // screen.
    line.settings = pupilsettings::recordText(settingsUsed());
    record_->write(clock_.dateTime(), line);
}

pupilsettings::Settings PupilSession::settingsUsed() const {
    pupilsettings::Settings used = settings_;
    // The size may have been made smaller to fit the screen.
    used.size = units::scalePercent();
    return used;
}

void PupilSession::tellFailure(QWidget* parent, const QString& title) {
    // A message is shown only when the recorder has a failure to give back.
    if (const std::optional<QString> failure = record_->takeFailure())
        dialogs_.message(parent, *failure, title, MsgButtons::Ok, MsgIcon::Exclamation);
}
