/*
 * Reads a class's pupil names from the list file in its folder and finds the classes for a results
 * folder. readNames opens and reads the file within size limits. parseNames decodes it, cleans
 * each line, drops comments and case-folded duplicates, caps the count and sorts by Russian
 * collation. findClasses looks in the results folder, or with a shared folder in its root or else
 * each subfolder. Notes and errors are returned as Russian texts.
 */
#include "ClassList.h"

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringTokenizer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace classlist {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

QCollator russianCollator() {
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    // Class folders are named like "1а", "2б", "10а": 2 before 10.
    collator.setNumericMode(true);
    return collator;
}

QString decode(QByteArrayView bytes) {
    // A file starting with the UTF-8 byte order mark is taken as UTF-8, whatever errors decoding
    // finds.
    const QByteArrayView bom("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(bom);
    if (marked)
        bytes = bytes.sliced(bom.size());
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (marked || !utf8.hasError())
        return text;
    // Notepad on an older Russian Windows saves in this code page.
    QStringDecoder cp1251("windows-1251");
    // If windows-1251 is not available, the UTF-8 text with its replacement characters is kept.
    return cp1251.isValid() ? QString(cp1251.decode(bytes)) : text;
}

// One line of the list as a name: control characters dropped, blanks around
// it trimmed and runs of blanks inside made one.
QString cleanName(QStringView line) {
    QString name;
    name.reserve(line.size());
    for (const QChar c : line)
        name.append(c.category() == QChar::Other_Control && !c.isSpace() ? QChar(u' ') : c);
    return name.simplified();
}

std::optional<ClassList> classIn(const QString& folder, const QString& resultsFolder) {
    ReadNames read = readNames(QDir(folder).filePath(QString::fromLatin1(kClassFileName)));
    // A folder whose list cannot be read, or names nobody, is not a class.
    if (!read.ok || read.names.isEmpty())
        return std::nullopt;
    return ClassList{QFileInfo(folder).fileName(), folder, resultsFolder, std::move(read.names),
                     std::move(read.note)};
}

} // namespace

void sortRussian(QStringList& names) {
    const QCollator collator = russianCollator();
    std::sort(names.begin(), names.end(), collator);
}

ReadNames parseNames(const QByteArray& bytes) {
    ReadNames out;
    out.ok = true;
    const QString text = decode(bytes);
    QSet<QString> seen;
    int leftOut = 0;
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        QString name = cleanName(line);
        if (name.isEmpty() || name.startsWith(u'#'))
            continue;
        // Duplicates are matched by case folding, so "Иванов" and "ИВАНОВ" count once and the
        // first spelling is kept.
        const QString key = name.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // The kept names are the first distinct ones in file order, before sorting; later distinct
        // names are only counted for the note.
        if (out.names.size() >= kMaxNames) {
            ++leftOut;
            continue;
        }
        out.names.append(std::move(name));
    }
    sortRussian(out.names);
    if (leftOut > 0)
        out.note = QStringLiteral("В списке больше %1 имён: показаны первые %1, остальные (%2) "
                                  "пропущены")
                       .arg(kMaxNames)
                       .arg(leftOut);
    return out;
}

ReadNames readNames(const QString& path) {
    ReadNames failed;
    const QByteArray encoded = QFile::encodeName(path);
    // No link followed and no wait on a pipe: a class list is a plain file
    // the teacher wrote.
    Descriptor file{::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
    if (file.fd < 0) {
        const int err = errno;
        failed.error =
            err == ELOOP
                ? QStringLiteral("«%1» — символическая ссылка").arg(QDir::toNativeSeparators(path))
                : QStringLiteral("Не удалось открыть «%1»: %2")
                      .arg(QDir::toNativeSeparators(path),
                           QString::fromLocal8Bit(std::strerror(err)));
        return failed;
    }
    struct stat st {};
    // Checked on the open descriptor, so the file tested is the one read; a folder, a device or a
    // failing fstat gives the "not a plain file" error.
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        failed.error = QStringLiteral("«%1» — не обычный файл").arg(QDir::toNativeSeparators(path));
        return failed;
    }
    // One byte past the limit is read, so a longer file can be told from one of exactly the limit.
    QByteArray bytes(kMaxFileBytes + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n =
            ::read(file.fd, bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed.error = QStringLiteral("Не удалось прочитать «%1»: %2")
                               .arg(QDir::toNativeSeparators(path),
                                    QString::fromLocal8Bit(std::strerror(errno)));
            return failed;
        }
        if (n == 0)
            break;
        filled += n;
    }
    bytes.truncate(filled);
    const bool cut = filled > kMaxFileBytes;
    if (cut) {
        // The part of a line past the limit would be half a name.
        bytes.truncate(std::max<qsizetype>(bytes.lastIndexOf('\n', kMaxFileBytes - 1), 0));
    }
    ReadNames out = parseNames(bytes);
    if (cut) {
        const QString tooLong = QStringLiteral("Файл длиннее %1 КиБ: прочитано только начало")
                                    .arg(kMaxFileBytes / 1024);
        // The size note comes first, joined to any note about too many names.
        out.note = out.note.isEmpty() ? tooLong : tooLong + QStringLiteral("; ") + out.note;
    }
    return out;
}

QList<ClassList> findClasses(const resultsfolder::Request& request,
                             const QString& resultsFolderWithoutClass) {
    QList<ClassList> found;
    const QString shared = resultsfolder::sharedFolder(request);
    // Without a shared folder only the results folder itself can hold a list, and that class's
    // results stay there.
    if (shared.isEmpty()) {
        if (resultsFolderWithoutClass.isEmpty())
            return found;
        const QString folder = QDir::cleanPath(resultsFolderWithoutClass);
        if (auto one = classIn(folder, folder))
            found.append(std::move(*one));
        return found;
    }
    const QString root = QDir::cleanPath(shared);
    // A list in the shared root makes it the only class, with results in this host's folder under
    // it; subfolders are then not searched.
    if (auto one = classIn(root, resultsfolder::computerFolderIn(root, request.hostName))) {
        found.append(std::move(*one));
        return found;
    }
    // A linked class folder could be anywhere, and results would follow it.
    const QFileInfoList entries =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString folder = entry.absoluteFilePath();
        if (auto one = classIn(folder, resultsfolder::computerFolderIn(folder, request.hostName)))
            found.append(std::move(*one));
    }
    const QCollator collator = russianCollator();
    // Classes are sorted by folder name with the numeric Russian collation, not in the listing's
    // plain order.
    std::sort(found.begin(), found.end(), [&collator](const ClassList& a, const ClassList& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return found;
}

} // namespace classlist
