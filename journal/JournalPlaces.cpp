/*
 * Keeps the journal's remembered state in QSettings: the known classes as an array of name,
 * folder, excluded files and start date, plus the last class folder, files opened on their own,
 * and the window size. Each function opens the settings afresh. Changes to classes read the whole
 * list, alter it and write it back in full, sorted by name. startupChoice picks what a start
 * opens: the last class, else the remembered files that still exist, else on a first start the
 * shared folder, else the default results file.
 */
#include "JournalPlaces.h"

#include "ClassList.h"
#include "Identity.h"
#include "ResultsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace journal {

namespace {

const QString kClasses = QStringLiteral("classes");
const QString kLastClass = QStringLiteral("lastClass");
const QString kFiles = QStringLiteral("files");

// Each call names the same organisation and journal id, so every function here reads and writes
// one store.
QSettings settings() {
    return QSettings(QString::fromLatin1(identity::kOrganisation),
                     QString::fromLatin1(identity::kJournalId));
}

// The excluded files are kept below their class folder, so that a share
// mounted elsewhere keeps them.
QStringList relativeTo(const QString& folder, const QStringList& paths) {
    QStringList relative;
    const QDir dir(folder);
    for (const QString& path : paths)
        relative << dir.relativeFilePath(path);
    return relative;
}

// Turns the stored relative paths back into clean absolute ones under the folder. A stored
// absolute path stays as it is, since QDir::filePath returns it unchanged.
QStringList absoluteIn(const QString& folder, const QStringList& paths) {
    QStringList absolute;
    const QDir dir(folder);
    for (const QString& path : paths)
        absolute << QDir::cleanPath(dir.filePath(path));
    return absolute;
}

QList<RememberedClass> readClasses(QSettings& stored) {
    QList<RememberedClass> classes;
    const int count = stored.beginReadArray(kClasses);
    for (int i = 0; i < count; ++i) {
        stored.setArrayIndex(i);
        RememberedClass entry;
        entry.name = stored.value(QStringLiteral("name")).toString();
        entry.folder = stored.value(QStringLiteral("folder")).toString();
        entry.excluded =
            absoluteIn(entry.folder, stored.value(QStringLiteral("excluded")).toStringList());
        entry.start =
            QDateTime::fromString(stored.value(QStringLiteral("start")).toString(), Qt::ISODate);
        // Entries lacking a name or a folder are dropped on reading, so they vanish at the next
        // write.
        if (!entry.name.isEmpty() && !entry.folder.isEmpty())
            classes << entry;
    }
    stored.endArray();
    return classes;
}

void writeClasses(QSettings& stored, QList<RememberedClass> classes) {
    QStringList names;
    for (const auto& entry : classes)
        names << entry.name;
    classlist::sortRussian(names);
    // Orders entries by their name's place in the Russian-sorted list. Equal names share an index,
    // so stable_sort keeps those entries in their old order.
    std::stable_sort(classes.begin(), classes.end(), [&names](const auto& a, const auto& b) {
        return names.indexOf(a.name) < names.indexOf(b.name);
    });
    // The old array is removed first, so a shorter list leaves no stale entries past its end.
    stored.remove(kClasses);
    stored.beginWriteArray(kClasses, static_cast<int>(classes.size()));
    for (int i = 0; i < classes.size(); ++i) {
        const RememberedClass& entry = classes[i];
        stored.setArrayIndex(i);
        stored.setValue(QStringLiteral("name"), entry.name);
        stored.setValue(QStringLiteral("folder"), entry.folder);
        stored.setValue(QStringLiteral("excluded"), relativeTo(entry.folder, entry.excluded));
        // An invalid start is not written, and it reads back as an invalid QDateTime from the
        // missing value.
        if (entry.start.isValid())
            stored.setValue(QStringLiteral("start"), entry.start.toString(Qt::ISODate));
    }
    stored.endArray();
}

bool nameTaken(const QList<RememberedClass>& classes, const QString& name,
               const QString& otherThan) {
    // The comparison ignores case, and the class's own folder is skipped, so a class may be
    // renamed to its own name in another case.
    return std::any_of(classes.cbegin(), classes.cend(), [&](const RememberedClass& c) {
        return c.folder != otherThan && c.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QString defaultResultsFile() {
    return resultsfolder::menuResultsFile();
}

StartupChoice startupChoice() {
    QSettings stored = settings();
    const QString last = stored.value(kLastClass).toString();
    // A last class that is no longer a directory falls through to the remembered files.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return {last, {}};
    QStringList existing;
    for (const QString& path : stored.value(kFiles).toStringList())
        if (QFileInfo(path).isFile())
            existing << path;
    if (!existing.isEmpty())
        return {{}, existing};
    // A first start: the school's folder, where every computer writes.
    const bool nothingKept = last.isEmpty() && stored.value(kFiles).toStringList().isEmpty() &&
                             readClasses(stored).isEmpty();
    // The shared folder is offered only when no last class, no files and no classes were ever
    // kept.
    const QString shared = resultsfolder::sharedFolderSetting();
    if (nothingKept && !shared.isEmpty() && QFileInfo(shared).isDir())
        return {shared, {}};
    const QString fallback = defaultResultsFile();
    if (QFileInfo(fallback).isFile())
        return {{}, {fallback}};
    return {};
}

QList<RememberedClass> rememberedClasses() {
    QSettings stored = settings();
    return readClasses(stored);
}

RememberedClass rememberedClass(const QString& folder) {
    for (const RememberedClass& entry : rememberedClasses())
        if (entry.folder == folder)
            return entry;
    return {};
}

RememberedClass rememberClass(RememberedClass entry) {
    QSettings stored = settings(); // written out when it goes
    QList<RememberedClass> classes = readClasses(stored);
    // Dropping the folder's old entry first makes remembering a known folder replace its entry
    // instead of adding a second one.
    classes.removeIf([&entry](const RememberedClass& c) { return c.folder == entry.folder; });
    if (entry.name.isEmpty())
        entry.name = QFileInfo(entry.folder).fileName();
    // Two schools' "5А" in one menu must differ.
    const QString base = entry.name;
    // Example: with 5А taken by another folder, the name becomes 5А (2), then 5А (3) if that is
    // taken too.
    for (int n = 2; nameTaken(classes, entry.name, entry.folder); ++n)
        entry.name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    classes << entry;
    writeClasses(stored, classes);
    stored.setValue(kLastClass, entry.folder);
    return entry;
}

bool renameClass(const QString& folder, const QString& name) {
    QSettings stored = settings();
    QList<RememberedClass> classes = readClasses(stored);
    // A blank name, or one another folder already has, is refused; the trimmed name is both
    // checked and stored. An unknown folder changes no entry but still rewrites the list and
    // returns true.
    if (name.trimmed().isEmpty() || nameTaken(classes, name.trimmed(), folder))
        return false;
    for (RememberedClass& entry : classes)
        if (entry.folder == folder)
            entry.name = name.trimmed();
    writeClasses(stored, classes);
    return true;
}

void forgetClass(const QString& folder) {
    QSettings stored = settings();
    QList<RememberedClass> classes = readClasses(stored);
    classes.removeIf([&folder](const RememberedClass& c) { return c.folder == folder; });
    writeClasses(stored, classes);
    // The last class goes with it, so the next start does not reopen the forgotten folder.
    if (stored.value(kLastClass).toString() == folder)
        stored.remove(kLastClass);
}

void rememberFiles(const QStringList& paths) {
    QSettings stored = settings();
    stored.setValue(kFiles, paths);
    // Files opened on their own are what the next start opens.
    stored.remove(kLastClass);
}

QSize rememberedWindowSize() {
    // An invalid QSize when no size was ever stored.
    return settings().value(QStringLiteral("windowSize")).toSize();
}

void rememberWindowSize(QSize size) {
    QSettings stored = settings();
    stored.setValue(QStringLiteral("windowSize"), size);
}

} // namespace journal
