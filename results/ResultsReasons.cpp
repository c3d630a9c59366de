/*
 * Turns a failed system call into a Russian reason a teacher can act on. systemReason maps an
 * errno value to a fixed phrase, with related numbers sharing one phrase, and otherwise falls back
 * to the error's symbolic name or its number. openReason refines two cases of a failed open: a
 * loop error caused by the path itself being a symbolic link, and a permission error worded by
 * direction. Everything else it passes to systemReason. notRegularReason words the refusal of a
 * descriptor whose mode is not a regular file.
 */
#include "ResultsReasons.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace results {

QString systemReason(int errnum) {
    switch (errnum) {
    case ENOSPC:
        return QStringLiteral("на диске нет места");
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота");
    case EFBIG:
        return QStringLiteral("файл достиг предельного размера");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
        return QStringLiteral("файла нет");
    case ENOTDIR:
        return QStringLiteral("часть пути не является папкой");
    case EISDIR:
        return QStringLiteral("на месте файла стоит папка");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода на диске");
    case ENXIO:
        return QStringLiteral("это не обычный файл, а канал или устройство");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинный путь");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ELOOP:
        return QStringLiteral("символические ссылки в пути замкнуты в петлю");
    case ESTALE:
        return QStringLiteral("сетевая папка больше не доступна (файл на сервере заменён или "
                              "удалён)");
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
        return QStringLiteral("сетевая папка не отвечает");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят другой программой");
    case EAGAIN:
        return QStringLiteral("файл временно недоступен");
    case ENODEV:
        return QStringLiteral("устройство недоступно");
    case ENOMEM:
        return QStringLiteral("не хватает памяти");
    case EOVERFLOW:
        return QStringLiteral("файл слишком велик");
    default:
        break;
    }
    // The system's own text is in English; its symbolic name at least is
    // something to search for.
    const char* name = strerrorname_np(errnum);
    // strerrorname_np returns null for a number it has no name for, so the bare number is shown
    // instead, as in "системная ошибка номер 200".
    if (name != nullptr)
        return QStringLiteral("системная ошибка %1").arg(QLatin1String(name));
    return QStringLiteral("системная ошибка номер %1").arg(errnum);
}

QString openReason(int errnum, const QString& path, bool forWriting) {
    // ELOOP also comes from an open that refuses to follow a final symbolic link. lstat on the
    // path, which does not follow it, tells that case from a real loop. When lstat fails or finds
    // no link, the generic loop text from systemReason is used.
    if (errnum == ELOOP) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            QString reason = QStringLiteral("файл является символической ссылкой, а через ссылки "
                                            "программа не читает и не пишет");
            // A link usually stood for a shared folder; the trainer can be
            // given one directly.
            if (forWriting)
                reason += QStringLiteral(". Вместо ссылки можно выбрать для результатов папку: "
                                         "параметр --folder ПАПКА или общая папка школы в "
                                         "настройках (см. руководство учителя)");
            return reason;
        }
    }
    // Permission errors are worded by direction, since for writing the missing right may be on the
    // folder as well as on the file.
    if (errnum == EACCES || errnum == EPERM)
        return forWriting ? QStringLiteral("нет прав на запись в файл или в его папку")
                          : QStringLiteral("нет прав на чтение файла");
    return systemReason(errnum);
}

// Checks run from the specific kinds to the generic one; a mode matching none of them, a symbolic
// link's included, gets the last text.
QString notRegularReason(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("на месте файла стоит папка с тем же именем");
    if (S_ISFIFO(mode))
        return QStringLiteral("это не обычный файл, а канал (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это не обычный файл, а устройство");
    if (S_ISSOCK(mode))
        return QStringLiteral("это не обычный файл, а сокет");
    return QStringLiteral("это не обычный файл");
}

} // namespace results
