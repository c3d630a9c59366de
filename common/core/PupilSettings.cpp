/*
 * Reads and writes the pupils' settings files and merges them into one Settings. parse turns text
 * into Sections, checks each value against kSizes, kPaces or kDoubleClicks, and warns about every
 * ignored line; read adds the file-system checks, and write produces text that parse accepts.
 * resolve layers the system-wide [pupils] section, then the class file's [pupils], [computer:NAME]
 * and [pupil:NAME], with find matching headers through sameName. The last four functions turn a
 * resolved Settings into what the programs record and show.
 */
#include "PupilSettings.h"

#include "Identity.h"
#include "ResultsFolder.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStringDecoder>

#include <algorithm>
#include <cmath>

namespace pupilsettings {

namespace {

const QString kSizeKey = QStringLiteral("size");
const QString kPaceKey = QStringLiteral("pace");
const QString kDoubleClickKey = QStringLiteral("doubleclick");
const QString kDragKey = QStringLiteral("drag");
const QString kKioskKey = QStringLiteral("kiosk");

template <std::size_t N> bool listed(const std::array<int, N>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Accepts a number with an optional per-cent sign, blanks allowed before it, as in "150 %"; a
// value not in kSizes, such as "110", gives none.
std::optional<int> sizeValue(QString text) {
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    return ok && listed(kSizes, size) ? std::optional<int>(size) : std::nullopt;
}

// "2", "1.5", "1,5", "1.5x" or "1,5×".
std::optional<int> paceValue(QString text) {
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('x')) || text.endsWith(QLatin1Char('X')) ||
        text.endsWith(QChar(u'×')) || text.endsWith(QChar(u'х')))
        text.chop(1);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double pace = text.trimmed().toDouble(&ok);
    // Text that does not parse, and infinities or NaN, are refused before any rounding.
    if (!ok || !std::isfinite(pace))
        return std::nullopt;
    // Works in tenths so that only one decimal counts: "1.5" gives 15, while "1.55" gives 15.5,
    // rounds to 16 and is refused as off by more than 1e-6.
    const double tenths = pace * 10.0;
    const long rounded = std::lround(tenths);
    if (std::abs(tenths - static_cast<double>(rounded)) > 1e-6)
        return std::nullopt;
    const int value = static_cast<int>(rounded);
    return listed(kPaces, value) ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> doubleClickValue(const QString& text) {
    const QString t = text.trimmed().toLower();
    // "desktop" and "0" mean the desktop's interval; every other value must be in kDoubleClicks,
    // so "0ms" is refused because the list has no 0.
    if (t == u"desktop" || t == u"0")
        return 0;
    bool ok = false;
    // Every "ms" is removed, so "800ms" and "800 ms" both give 800.
    const int ms = QString(t).remove(QStringLiteral("ms")).trimmed().toInt(&ok);
    return ok && listed(kDoubleClicks, ms) ? std::optional<int>(ms) : std::nullopt;
}

std::optional<Drag> dragValue(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == u"hold")
        return Drag::Hold;
    if (t == u"click")
        return Drag::Click;
    return std::nullopt;
}

std::optional<bool> boolValue(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"yes" || t == u"on" || t == u"1")
        return true;
    if (t == u"false" || t == u"no" || t == u"off" || t == u"0")
        return false;
    return std::nullopt;
}

// "pupils" must match exactly, in lower case, while the prefixed headers match in any case but
// need a name after the colon, so "[computer:]" is not known.
bool knownHeader(const QString& header) {
    if (header == QLatin1String(kPupilsSection))
        return true;
    for (const char* prefix : {kComputerPrefix, kPupilPrefix}) {
        const QLatin1String p(prefix);
        if (header.startsWith(p, Qt::CaseInsensitive) && !header.mid(p.size()).trimmed().isEmpty())
            return true;
    }
    return false;
}

// Case folded, ё as е, blanks collapsed, the words in order.
QString nameKey(const QString& name) {
    QString folded = name.toCaseFolded();
    folded.replace(QChar(u'ё'), QChar(u'е'));
    QStringList words = folded.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.sort();
    return words.join(QLatin1Char(' '));
}

// "computer:PC-07" → {"computer:", "PC-07"}
std::pair<QString, QString> splitHeader(const QString& header) {
    const qsizetype colon = header.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {header.trimmed().toLower(), QString()};
    return {header.left(colon + 1).trimmed().toLower(), header.mid(colon + 1).trimmed()};
}

// Copies only the values the section sets; kiosk is left out because resolve takes it from the
// system file alone.
void apply(Settings& settings, const Section& section) {
    if (section.size)
        settings.size = *section.size;
    if (section.paceTenths)
        settings.paceTenths = *section.paceTenths;
    if (section.doubleClickMs)
        settings.doubleClickMs = *section.doubleClickMs;
    if (section.drag)
        settings.drag = *section.drag;
}

// 15 gives "1.5", 20 gives "2" and 100 gives "10", which are the forms paceValue reads back.
QString paceText(int tenths) {
    return tenths % 10 == 0 ? QString::number(tenths / 10)
                            : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

} // namespace

File parse(const QByteArray& bytes, const QString& label) {
    File file;
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(view);
    // Text that is not valid UTF-8 ends the parse at once: the file yields no sections and one
    // warning.
    if (utf8.hasError()) {
        file.warnings << QStringLiteral("%1: not UTF-8 text, ignored").arg(label);
        return file;
    }
    // Points into file.sections; the list grows only at a header, where current is set afresh, so
    // the pointer never outlives an append.
    Section* current = nullptr;
    bool skipping = false; // inside a section that is not ours
    int lineNumber = 0;
    // Splitting on LF alone still reads CR LF files, because trimming drops the CR; line numbers
    // count every line, blank or not.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(label).arg(lineNumber);
        if (line.startsWith(QLatin1Char('['))) {
            // An unclosed header also ends the previous section, and the lines after it are
            // skipped until the next well-formed header.
            if (!line.endsWith(QLatin1Char(']'))) {
                file.warnings << QStringLiteral("%1: unclosed section header, ignored").arg(where);
                current = nullptr;
                skipping = true;
                continue;
            }
            const QString header = line.sliced(1, line.size() - 2).trimmed().toString();
            // Other sections of the system-wide file belong to other parts of
            // the suite ([results] names the school's folder).
            if (!knownHeader(header)) {
                current = nullptr;
                skipping = true;
                continue;
            }
            const auto [prefix, name] = splitHeader(header);
            const QString normal = name.isEmpty() ? prefix : prefix + name;
            // A repeated header, or one naming the same pupil in another spelling, reopens the
            // first section, so its later lines overwrite the earlier ones.
            current = find(file, normal);
            if (!current) {
                file.sections.append(Section{normal, {}, {}, {}, {}, {}});
                current = &file.sections.last();
            }
            skipping = false;
            continue;
        }
        if (skipping)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!current || equals < 0) {
            file.warnings << QStringLiteral("%1: not a setting of a section, ignored").arg(where);
            continue;
        }
        const QString key = line.left(equals).trimmed().toString().toLower();
        const QString value = line.mid(equals + 1).trimmed().toString();
        bool valid = true;
        // Each key stores its parser's answer even when that answer is no value, so an invalid
        // line clears a valid value that the same section set earlier.
        if (key == kSizeKey) {
            current->size = sizeValue(value);
            valid = current->size.has_value();
        } else if (key == kPaceKey) {
            current->paceTenths = paceValue(value);
            valid = current->paceTenths.has_value();
        } else if (key == kDoubleClickKey) {
            current->doubleClickMs = doubleClickValue(value);
            valid = current->doubleClickMs.has_value();
        } else if (key == kDragKey) {
            current->drag = dragValue(value);
            valid = current->drag.has_value();
        } else if (key == kKioskKey) {
            current->kiosk = boolValue(value);
            valid = current->kiosk.has_value();
        } else {
            file.warnings << QStringLiteral("%1: unknown setting \"%2\", ignored").arg(where, key);
            continue;
        }
        if (!valid)
            file.warnings << QStringLiteral("%1: %2=%3 is not a value it takes, ignored")
                                 .arg(where, key, value);
    }
    return file;
}

File read(const QString& path) {
    const QFileInfo info(path);
    // A missing file counts as empty and silent, so a school without settings gets the designed
    // behaviour.
    if (!info.exists())
        return {};
    File refused;
    if (info.isSymLink() || !info.isFile()) {
        refused.warnings << QStringLiteral("%1: not a regular file, ignored").arg(path);
        return refused;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        refused.warnings << QStringLiteral("%1: %2, ignored").arg(path, f.errorString());
        return refused;
    }
    // Bytes past kMaxFileBytes are never read, so a longer file is parsed from its start only.
    const QByteArray bytes = f.read(kMaxFileBytes);
    return parse(bytes, path);
}

// Sections are separated by a blank line and keep their stored headers; keys follow one fixed
// order, and a section that sets nothing is written as its header alone.
QByteArray write(const File& file) {
    QString text;
    for (const Section& section : file.sections) {
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + section.header + QStringLiteral("]\n");
        if (section.size)
            text += kSizeKey + u'=' + QString::number(*section.size) + u'\n';
        if (section.paceTenths)
            text += kPaceKey + u'=' + paceText(*section.paceTenths) + u'\n';
        if (section.doubleClickMs)
            text += kDoubleClickKey + u'=' +
                    (*section.doubleClickMs == 0 ? QStringLiteral("desktop")
                                                 : QString::number(*section.doubleClickMs)) +
                    u'\n';
        if (section.drag)
            text +=
                kDragKey + u'=' +
                (*section.drag == Drag::Click ? QStringLiteral("click") : QStringLiteral("hold")) +
                u'\n';
        if (section.kiosk)
            text += kKioskKey + u'=' +
                    (*section.kiosk ? QStringLiteral("true") : QStringLiteral("false")) + u'\n';
    }
    return text.toUtf8();
}

// The prefix must match exactly, as splitHeader lowercased it, and the names through sameName;
// "pupils" has an empty name, which matches another empty one.
const Section* find(const File& file, const QString& header) {
    const auto [prefix, name] = splitHeader(header);
    for (const Section& section : file.sections) {
        const auto [p, n] = splitHeader(section.header);
        if (p == prefix && sameName(n, name))
            return &section;
    }
    return nullptr;
}

// The const overload does the search, and the result is handed back writable because the File
// passed in is.
Section* find(File& file, const QString& header) {
    return const_cast<Section*>(find(static_cast<const File&>(file), header));
}

QString systemFilePath() {
    const QSettings settings(QSettings::NativeFormat, QSettings::SystemScope,
                             QString::fromLatin1(identity::kOrganisation),
                             QString::fromLatin1(resultsfolder::kSettingsName));
    return settings.fileName();
}

Settings resolve(const File& system, const File& classFile, const QString& computer,
                 const QString& pupil, QStringList* warnings) {
    Settings settings;
    if (const Section* school = find(system, QString::fromLatin1(kPupilsSection))) {
        apply(settings, *school);
        settings.kiosk = school->kiosk.value_or(false);
    }
    // From least to most specific, so each later section overwrites the earlier ones; an empty
    // computer or pupil name drops its section, and the pupil name is checked after trimming.
    const QString sections[] = {
        QString::fromLatin1(kPupilsSection),
        computer.isEmpty() ? QString() : QString::fromLatin1(kComputerPrefix) + computer,
        pupil.trimmed().isEmpty() ? QString() : QString::fromLatin1(kPupilPrefix) + pupil,
    };
    for (const QString& header : sections) {
        if (header.isEmpty())
            continue;
        const Section* section = find(classFile, header);
        if (!section)
            continue;
        apply(settings, *section);
        // The class file's kiosk is never applied, only reported, and only when a warnings list is
        // given.
        if (section->kiosk && warnings)
            *warnings << QStringLiteral("settings.ini [%1]: kiosk is taken from the system-wide "
                                        "file only, ignored")
                             .arg(section->header);
    }
    return settings;
}

bool sameName(const QString& a, const QString& b) {
    return nameKey(a) == nameKey(b);
}

// Kiosk is never recorded; size 150 and pace 20 with the rest at default give "size=150;pace=2".
QString recordText(const Settings& settings) {
    QStringList parts;
    if (settings.size != 100)
        parts << QStringLiteral("size=%1").arg(settings.size);
    if (settings.paceTenths != 10)
        parts << QStringLiteral("pace=") + paceText(settings.paceTenths);
    if (settings.doubleClickMs != 0)
        parts << QStringLiteral("doubleclick=%1").arg(settings.doubleClickMs);
    if (settings.drag == Drag::Click)
        parts << QStringLiteral("drag=click");
    return parts.join(QLatin1Char(';'));
}

// Rounds to the nearest millisecond: 250 ms at pace 15 gives 375, and 333 ms gives 499.5, which
// rounds to 500.
int pacedInterval(int designMs, const Settings& settings) {
    return static_cast<int>(
        std::lround(static_cast<double>(designMs) * settings.paceTenths / 10.0));
}

QSize designOuter(QSize clientTwips, bool menuBar) {
    // In twips, at 15 a pixel: two borders of 60 each; a client area of 4800 × 3600 with a menu
    // bar gives 4920 × 4365.
    constexpr int kBorder = 2 * 60;
    constexpr int kTitleBar = 345;
    constexpr int kMenuBar = 300;
    return {clientTwips.width() + kBorder,
            clientTwips.height() + kBorder + kTitleBar + (menuBar ? kMenuBar : 0)};
}

// Tries the sizes upwards to `wanted` and keeps the last that fits, so both sizes must be in one
// unit: 800 × 600 in 1366 × 768 with 200 wanted gives 125, since 150 makes 1200 × 900.
int fittingSize(int wanted, QSize designOuter, QSize workArea) {
    int best = 100;
    for (const int size : kSizes) {
        if (size > wanted)
            break;
        const QSize scaled(static_cast<int>(std::lround(designOuter.width() * size / 100.0)),
                           static_cast<int>(std::lround(designOuter.height() * size / 100.0)));
        if (scaled.width() <= workArea.width() && scaled.height() <= workArea.height())
            best = size;
    }
    return best;
}

} // namespace pupilsettings
