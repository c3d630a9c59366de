#include "NameMerges.h"

#include "ClassList.h"
#include "NameTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace journal {

namespace {

// A merges file is a few lines; a huge file is not one.
constexpr qint64 kMaxMergesBytes = 1024 * 1024;

// Windows' Notepad shows a file of bare line feeds as one line.
constexpr char kLineEnd[] = "\r\n";

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered: a buffered short write (a full disk, a size limit) is lost
    // at commit, which then puts a cut file in place of the whole one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("Не удалось создать «%1»: %2").arg(native(path), file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Не удалось записать «%1»: %2").arg(native(path), reason);
    }
    if (!file.commit())
        return QStringLiteral("Не удалось записать «%1»: %2").arg(native(path), file.errorString());
    return {};
}

// The first column of a CSV line: the bytes up to the separator, or a quoted
// column's bytes with its doubled quotes made single.
QByteArray firstColumn(QByteArrayView line, char separator) {
    if (!line.startsWith('"')) {
        const qsizetype end = line.indexOf(separator);
        return (end < 0 ? line : line.first(end)).toByteArray();
    }
    QByteArray column;
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            column += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            column += '"';
            ++i;
        } else {
            break;
        }
    }
    return column;
}

} // namespace

ReadMerges parseMerges(const QByteArray& bytes) {
    ReadMerges read;
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    for (qsizetype start = 0; start < view.size();) {
        qsizetype end = view.indexOf('\n', start);
        if (end < 0)
            end = view.size();
        const QByteArrayView bytesOfLine = view.sliced(start, end - start);
        start = end + 1;
        // A line is decoded alone: one that is no UTF-8 is no merge, the rest still are.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = utf8.decode(bytesOfLine);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        const QString written = line.first(tab < 0 ? 0 : tab).simplified();
        const QString listed = line.sliced(tab < 0 ? 0 : tab + 1).simplified();
        if (utf8.hasError() || tab < 0 || line.indexOf(u'\t', tab + 1) >= 0 || written.isEmpty() ||
            listed.isEmpty()) {
            ++read.skipped;
            continue;
        }
        read.merges.push_back({written, listed});
    }
    return read;
}

QByteArray formatMerges(const std::vector<NameMerge>& merges) {
    QByteArray bytes = QByteArrayLiteral("# Имена, объединённые с учениками из списка класса: "
                                         "имя, как написано, табуляция, имя из списка");
    bytes += kLineEnd;
    for (const NameMerge& merge : merges)
        bytes += merge.written.simplified().toUtf8() + '\t' + merge.listed.simplified().toUtf8() +
                 kLineEnd;
    return bytes;
}

ReadMerges readMerges(const QString& classFolder) {
    const QString path = QDir(classFolder).filePath(QString::fromLatin1(kNameMergesFileName));
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    ReadMerges failed;
    if (info.isSymLink() || !info.isFile()) {
        failed.error = QStringLiteral("«%1» — не обычный файл").arg(native(path));
        return failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failed.error =
            QStringLiteral("Не удалось открыть «%1»: %2").arg(native(path), file.errorString());
        return failed;
    }
    return parseMerges(file.read(kMaxMergesBytes));
}

QString writeMerges(const QString& classFolder, const std::vector<NameMerge>& merges) {
    return writeWhole(QDir(classFolder).filePath(QString::fromLatin1(kNameMergesFileName)),
                      formatMerges(merges));
}

QString writeClassList(const QString& classFolder, const QStringList& names) {
    QByteArray bytes;
    for (const QString& name : names) {
        const QString clean = name.simplified();
        if (!clean.isEmpty())
            bytes += clean.toUtf8() + kLineEnd;
    }
    return writeWhole(QDir(classFolder).filePath(QString::fromLatin1(classlist::kClassFileName)),
                      bytes);
}

QStringList importNames(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    const QByteArrayView bom("\xEF\xBB\xBF");
    // The mark goes back in front, where the class list's reading looks for it.
    QByteArray firsts;
    if (view.startsWith(bom)) {
        view = view.sliced(bom.size());
        firsts = bom.toByteArray();
    }
    // The separator is the file's: a name may hold a comma when ";" parts
    // the columns.
    const char separator = view.contains(';') ? ';' : view.contains('\t') ? '\t' : ',';
    for (qsizetype start = 0; start < view.size();) {
        qsizetype end = view.indexOf('\n', start);
        if (end < 0)
            end = view.size();
        firsts += firstColumn(view.sliced(start, end - start), separator) + '\n';
        start = end + 1;
    }
    return classlist::parseNames(firsts).names;
}

QString loadClassNames(NameTable& names, const QString& classFolder) {
    QStringList notes;
    QStringList list;
    const QString listPath =
        QDir(classFolder).filePath(QString::fromLatin1(classlist::kClassFileName));
    if (QFileInfo::exists(listPath)) {
        classlist::ReadNames read = classlist::readNames(listPath);
        if (!read.ok)
            notes << read.error;
        else if (!read.note.isEmpty())
            notes << read.note;
        list = std::move(read.names);
    }
    const ReadMerges merges = readMerges(classFolder);
    if (!merges.error.isEmpty())
        notes << merges.error;
    if (merges.skipped > 0)
        notes << QStringLiteral("В «%1» пропущено строк, где нет двух имён через табуляцию: %2")
                     .arg(QString::fromLatin1(kNameMergesFileName))
                     .arg(merges.skipped);
    names.setClassList(list);
    names.setMerges(merges.merges);
    return notes.join(u'\n');
}

} // namespace journal
