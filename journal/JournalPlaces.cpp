#include "JournalPlaces.h"

#include "Identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace journal {

namespace {

QSettings settings() {
    return QSettings(QString::fromLatin1(identity::kOrganisation), QStringLiteral("journal"));
}

} // namespace

QString defaultResultsFile() {
    return QDir::current().absoluteFilePath(QStringLiteral("res.txt"));
}

QString guidePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../share/doc/mouse-skills/journal-guide.html"));
}

QStringList startupFiles() {
    QStringList existing;
    for (const QString& path : settings().value(QStringLiteral("files")).toStringList())
        if (QFileInfo(path).isFile())
            existing << path;
    if (!existing.isEmpty())
        return existing;
    const QString fallback = defaultResultsFile();
    if (QFileInfo(fallback).isFile())
        return {fallback};
    return {};
}

void rememberFiles(const QStringList& paths) {
    settings().setValue(QStringLiteral("files"), paths);
}

QSize rememberedWindowSize() {
    return settings().value(QStringLiteral("windowSize")).toSize();
}

void rememberWindowSize(QSize size) {
    settings().setValue(QStringLiteral("windowSize"), size);
}

} // namespace journal
