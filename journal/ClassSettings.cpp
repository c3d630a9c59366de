/*
 * Reads, writes and describes the class's settings for the pupils' programs, and sizes the
 * trainer's window and button against a fixed list of common screens. writeClassSettings
 * serializes with pupilsettings::write and replaces the file through QSaveFile; classComputers
 * lists the result folders below the class folder; settingsWords turns a settings string into
 * Russian words; screensFitting tests each of usualScreens against trainerOuterSize with
 * pupilsettings::fittingSize.
 */
#include "ClassSettings.h"

#include "ClassFolder.h"
#include "TrainerDesign.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <cmath>

namespace journal {

namespace {

// A desktop's panel takes this strip of the screen.
constexpr int kPanelHeight = 40;

// Messages show paths with the platform's separators.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Example: "1.5" becomes "1,5" with the Russian decimal point.
QString decimal(QString number) {
    return number.replace(u'.', QLocale(QLocale::Russian).decimalPoint());
}

} // namespace

QString classSettingsPath(const QString& classFolder) {
    return QDir(classFolder).filePath(QString::fromLatin1(pupilsettings::kClassFileName));
}

QString writeClassSettings(const QString& classFolder, const pupilsettings::File& file) {
    const QString path = classSettingsPath(classFolder);
    // isSymLink reports on the link itself, so a link is refused even when it leads to a regular
    // file.
    const QFileInfo info(path);
    // A saving file would write through a link to wherever it points.
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        return QStringLiteral("«%1» — не обычный файл, журнал его не заменяет.").arg(native(path));
    const QByteArray bytes = pupilsettings::write(file);
    QSaveFile out(path);
    // Unbuffered: a buffered short write (a full disk, a size limit) is lost
    // at commit, which then puts a cut file in place.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("Не удалось создать «%1»: %2").arg(native(path), out.errorString());
    // A short write cancels, so commit never runs and the old file stays as it was.
    if (out.write(bytes) != bytes.size()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return QStringLiteral("Не удалось записать «%1»: %2").arg(native(path), reason);
    }
    if (!out.commit())
        return QStringLiteral("Не удалось записать «%1»: %2").arg(native(path), out.errorString());
    // The empty string means written.
    return {};
}

QStringList classComputers(const QString& classFolder) {
    const ClassFolderContents contents = readClassFolder(classFolder);
    const QString top = QDir::cleanPath(classFolder);
    QStringList computers;
    for (const QString& file : contents.files) {
        const QFileInfo info(file);
        const QString folder = QDir::cleanPath(info.absolutePath());
        // Files directly in the class folder belong to no computer; both sides are compared as
        // cleaned absolute paths.
        if (folder == QDir::cleanPath(QFileInfo(top).absoluteFilePath()))
            continue;
        // Only the folder's last name is kept, so equal names in different places make one entry.
        const QString name = QFileInfo(folder).fileName();
        if (!computers.contains(name))
            computers << name;
    }
    computers.sort(Qt::CaseInsensitive);
    return computers;
}

QString settingsWords(QStringView recorded) {
    QStringList words;
    // Each part is split at its first '='; one without it is a bare key with an empty value.
    // Example: "size=150; kiosk" gives «размер 150 %, режим класса».
    for (QStringView part : recorded.split(u';', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        const qsizetype equals = part.indexOf(u'=');
        const QString key = (equals < 0 ? part : part.first(equals)).trimmed().toString();
        const QString value = equals < 0 ? QString() : part.sliced(equals + 1).trimmed().toString();
        // doubleclick=0 reads as desktop; unknown keys and drag values other than click and hold
        // show as written, and a part of only spaces adds nothing.
        if (key == u"size")
            words << QStringLiteral("размер %1 %").arg(value);
        else if (key == u"pace")
            words << QStringLiteral("темп ×%1").arg(decimal(value));
        else if (key == u"doubleclick" && (value == u"desktop" || value == u"0"))
            words << QStringLiteral("двойной щелчок как на рабочем столе");
        else if (key == u"doubleclick")
            words << QStringLiteral("двойной щелчок %1 мс").arg(value);
        else if (key == u"drag" && value == u"click")
            words << QStringLiteral("перетаскивание щелчками");
        else if (key == u"drag" && value == u"hold")
            words << QStringLiteral("перетаскивание с нажатой кнопкой");
        else if (key == u"kiosk")
            words << QStringLiteral("режим класса");
        else if (!part.isEmpty())
            words << part.toString();
    }
    return words.join(QStringLiteral(", "));
}

QSize trainerOuterSize() {
    // At 100 % whatever size the journal's own process was given.
    const auto pixels = [](int twips) {
        // Twips to pixels, rounded to the nearest.
        return static_cast<int>(std::lround(static_cast<double>(twips) / units::kTwipsPerPixel));
    };
    // The frame as the pupil programs reckon it when they choose their size.
    const QSize outer = pupilsettings::designOuter(
        QSize(trainerdesign::kClientWidth, trainerdesign::kClientHeight), true);
    return QSize(pixels(outer.width()), pixels(outer.height()));
}

// size is a percent: at 150 the designed width is taken 1.5 times, then turned to pixels and
// rounded.
int trainerButtonPixels(int size) {
    return static_cast<int>(
        std::lround(trainerdesign::kButton.width * size / 100.0 / units::kTwipsPerPixel));
}

const QList<Screen>& usualScreens() {
    // Built on first use and kept; each work area is the screen less kPanelHeight, so 1366×768
    // leaves 1366×728.
    static const QList<Screen> screens = [] {
        QList<Screen> list;
        for (const QSize pixels : {QSize(1280, 1024), QSize(1366, 768), QSize(1600, 900),
                                   QSize(1920, 1080), QSize(2560, 1440)})
            list.append({pixels, pixels - QSize(0, kPanelHeight)});
        return list;
    }();
    return screens;
}

QList<QSize> screensFitting(int size) {
    QList<QSize> fitting;
    // A screen counts when fittingSize gives back `size` itself for its work area.
    for (const Screen& screen : usualScreens())
        if (pupilsettings::fittingSize(size, trainerOuterSize(), screen.workArea) == size)
            fitting << screen.pixels;
    return fitting;
}

} // namespace journal
