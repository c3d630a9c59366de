#include "PupilSession.h"

#include "Clock.h"
#include "Dialogs.h"

#include "Identity.h"

#include <QDir>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

results::RecordWriter recordWriter(const QString& program) {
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
    if (!opened.failure.isEmpty())
        dialogs.message(nullptr,
                        QStringLiteral("%1.\nРезультаты будут записаны в папку «%2».")
                            .arg(opened.failure, QDir::toNativeSeparators(opened.files.folder())),
                        title, MsgButtons::Ok, MsgIcon::Exclamation);
    return {opened.files, classlist::findClasses(request, opened.files.folder()),
            recordWriter(program)};
}

PupilSession::PupilSession(Setup setup, Dialogs& dialogs, const Clock& clock)
    : dialogs_(dialogs), clock_(clock), base_(setup.files), files_(setup.files),
      classes_(std::move(setup.classes)), appender_(std::make_unique<results::Appender>()),
      record_(std::make_unique<results::ClassRecorder>(
          *appender_, files_.classRecord(), std::move(setup.writer), std::move(setup.runIds))) {}

// The recorder goes first: the appender writes what still waits as it goes.
PupilSession::~PupilSession() {
    record_.reset();
    appender_.reset();
}

QString PupilSession::askName(QWidget* parent, const QString& prompt, const QString& title) {
    QString name;
    if (classes_.isEmpty()) {
        name = dialogs_.input(parent, prompt, title, QString());
    } else {
        const PupilPick pick = dialogs_.pickName(parent, classes_, prompt, title);
        name = pick.name;
        // A pupil who chose no class writes where the program started to.
        useFolder(base_);
        if (pick.classIndex >= 0 && pick.classIndex < classes_.size()) {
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
    startRun(name);
    return name;
}

void PupilSession::askNameFromList() {
    if (classes_.isEmpty())
        startRun(QString());
    else
        askName(nullptr, kNamePrompt, kNameTitle);
}

void PupilSession::startRun(const QString& pupil) {
    record_->startRun(pupil);
}

void PupilSession::useFolder(const resultsfolder::Files& files) {
    files_ = files;
    record_->setPath(files_.classRecord());
}

void PupilSession::write(const results::Activity& activity) {
    record_->write(clock_.dateTime(), activity);
}

void PupilSession::tellFailure(QWidget* parent, const QString& title) {
    if (const std::optional<QString> failure = record_->takeFailure())
        dialogs_.message(parent, *failure, title, MsgButtons::Ok, MsgIcon::Exclamation);
}
