#include "JournalPlaces.h"

#include "Identity.h"
#include "ResultsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace journal {

namespace {

QSettings settings() {
    return QSettings(QString::fromLatin1(identity::kOrganisation),
                     QString::fromLatin1(identity::kJournalId));
}

} // namespace

QString defaultResultsFile() {
    return resultsfolder::menuResultsFile();
}

QStringList sharedResultsFiles() {
    const QString shared = resultsfolder::sharedFolderSetting();
    if (shared.isEmpty())
        return {};
    // One subfolder a computer, each with its own res.txt; the trainer writes
    // through no link, so a linked folder or file is none of its own.
    QStringList files;
    const QDir folder(shared);
    for (const QString& computer :
         folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        const QString file = QDir(folder.filePath(computer))
                                 .filePath(QString::fromLatin1(resultsfolder::kResultsFileName));
        const QFileInfo info(file);
        if (info.isFile() && !info.isSymLink())
            files << file;
    }
    return files;
}

QStringList startupFiles() {
    QStringList existing;
    for (const QString& path : settings().value(QStringLiteral("files")).toStringList())
        if (QFileInfo(path).isFile())
            existing << path;
    if (!existing.isEmpty())
        return existing;
    const QStringList shared = sharedResultsFiles();
    if (!shared.isEmpty())
        return shared;
    const QString fallback = defaultResultsFile();
    if (QFileInfo(fallback).isFile())
        return {fallback};
    return {};
}

void rememberFiles(const QStringList& paths) {
    QSettings stored = settings(); // written out when it goes
    stored.setValue(QStringLiteral("files"), paths);
}

QSize rememberedWindowSize() {
    return settings().value(QStringLiteral("windowSize")).toSize();
}

void rememberWindowSize(QSize size) {
    QSettings stored = settings();
    stored.setValue(QStringLiteral("windowSize"), size);
}

} // namespace journal
