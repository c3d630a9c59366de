/*
 * Finds a readable copy of the teachers' guide. programGuidePlaces builds the four candidate
 * paths. findGuide returns the installed copy, else the one beside the program, else writes the
 * built-in resource out to the cache path and returns that. The result is empty when each step
 * fails.
 */
#include "JournalGuide.h"

#include "Identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace journal {

namespace {

bool readableFile(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isReadable();
}

// A target that already holds the same bytes is left untouched and returned. Otherwise the bytes
// go through QSaveFile, so the target changes only on a full commit. Any failure gives an empty
// string.
QString writeOut(const QString& builtIn, const QString& target) {
    if (builtIn.isEmpty() || target.isEmpty())
        return {};
    QFile source(builtIn);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray page = source.readAll();
    {
        QFile existing(target);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == page)
            return target;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return {};
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size() || !out.commit())
        return {};
    return target;
}

} // namespace

GuidePlaces programGuidePlaces() {
    const QString installed = QString::fromUtf8(identity::kGuidePath);
    // The build names its copy as the package does.
    const QString name = QFileInfo(installed).fileName();
    // The browser may still be reading the page when the journal ends, so it
    // goes into the cache, not into a temporary file.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // When no cache location exists, writtenOut is empty, and writeOut then returns empty.
    return {installed, QDir(QCoreApplication::applicationDirPath()).filePath(name),
            QStringLiteral(":/guide/") + name,
            cache.isEmpty()
                ? QString()
                : QDir(cache).filePath(QString::fromLatin1(identity::kPackage) + u'/' + name)};
}

QString findGuide(const GuidePlaces& places) {
    if (readableFile(places.installed))
        return places.installed;
    if (readableFile(places.besideProgram))
        return places.besideProgram;
    return writeOut(places.builtIn, places.writtenOut);
}

} // namespace journal
