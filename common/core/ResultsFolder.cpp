/*
 * Works out where a start's results go. A Request gathers the command-line folder, the system-wide
 * shared-folder setting, the documents location and the host name. folderFor turns that into a
 * folder, and open creates and checks the folder through prepare and returns Files for it, or for
 * the working folder when none is named or preparing fails.
 */
#include "ResultsFolder.h"

#include "ClassRecord.h"
#include "Identity.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QSysInfo>

namespace resultsfolder {

// A folder given on the command line wins over the school's setting.
QString sharedFolder(const Request& request) {
    return request.folderOption.isEmpty() ? request.sharedFolder : request.folderOption;
}

QString computerFolderIn(const QString& root, const QString& hostName) {
    return QDir::cleanPath(root + QLatin1Char('/') + computerFolderName(hostName));
}

// An empty answer means the working folder; a start not from the menu never uses the documents
// folder.
QString folderFor(const Request& request) {
    const QString shared = sharedFolder(request);
    if (!shared.isEmpty())
        return computerFolderIn(shared, request.hostName);
    if (request.fromMenu && !request.documents.isEmpty())
        return QDir::cleanPath(request.documents + QLatin1Char('/') +
                               QString::fromUtf8(kDocumentsSubfolder));
    return {};
}

QString computerFolderName(const QString& hostName) {
    // Only the host part: the domain is the same for the whole school.
    QString name = hostName.section(QLatin1Char('.'), 0, 0).trimmed();
    // Each character outside ASCII letters, digits, '-' and '_' becomes '_', so "pc 07.school"
    // gives "pc_07" and a Cyrillic name becomes underscores of the same length.
    for (QChar& c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!plain)
            c = QLatin1Char('_');
    }
    // The name is cut to 63 characters, and a name left empty, as from an empty host name, becomes
    // "computer".
    name.truncate(63);
    if (name.isEmpty())
        name = QStringLiteral("computer");
    return name;
}

QString sharedFolderSetting() {
    const QSettings settings(QSettings::NativeFormat, QSettings::SystemScope,
                             QString::fromLatin1(identity::kOrganisation),
                             QString::fromLatin1(kSettingsName));
    // Read from the system scope only, so a user's own configuration cannot move the folder.
    const QString folder = settings.value(QString::fromLatin1(kFolderKey)).toString().trimmed();
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

Request systemRequest(bool fromMenu, const QString& folderOption) {
    Request request;
    request.fromMenu = fromMenu;
    // A relative option is resolved against the current directory at start.
    request.folderOption =
        folderOption.isEmpty() ? QString() : QDir::cleanPath(QDir(folderOption).absolutePath());
    request.sharedFolder = sharedFolderSetting();
    request.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.hostName = QSysInfo::machineHostName();
    return request;
}

QString prepare(const QString& folder) {
    // mkpath also succeeds for a folder that already exists, so the checks below run on existing
    // folders too.
    if (!QDir().mkpath(folder))
        return QStringLiteral("Не удалось создать папку «%1»")
            .arg(QDir::toNativeSeparators(folder));
    // As with a linked res.txt: a link would send this computer's results
    // into another computer's folder, or anywhere.
    if (QFileInfo(folder).isSymLink())
        return QStringLiteral("Папка «%1» является символической ссылкой, а через ссылки "
                              "программа не пишет. Вместо ссылки укажите саму папку")
            .arg(QDir::toNativeSeparators(folder));
    // A folder the program may not enter cannot hold its files either.
    const QFileInfo entered(folder);
    if (!entered.isDir() || !entered.isExecutable())
        return QStringLiteral("Не удалось перейти в папку «%1»")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

Files::Files(const QString& folder) : folder_(QDir::cleanPath(QDir(folder).absolutePath())) {}

QString Files::resTxt() const {
    return QDir(folder_).filePath(QString::fromLatin1(kResultsFileName));
}

QString Files::classRecord() const {
    return QDir(folder_).filePath(QString::fromLatin1(results::kClassRecordFileName));
}

// Any failure falls back to the working folder and returns prepare's message beside it.
Opened open(const QString& folder, const QString& workingFolder) {
    if (folder.isEmpty())
        return {Files(workingFolder), {}};
    QString failure = prepare(folder);
    if (!failure.isEmpty())
        return {Files(workingFolder), std::move(failure)};
    return {Files(folder), {}};
}

QString menuResultsFile() {
    return Files(folderFor(systemRequest(true, {}))).resTxt();
}

} // namespace resultsfolder
