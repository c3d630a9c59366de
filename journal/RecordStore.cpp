/*
 * Gathers the records of the result files into one store: per-file SourceInfo with counts,
 * problems and name encoding, rows kept in blocks, and interned name and text ids. Records arrive
 * through append with raw name bytes, and class lines through appendLine with pupil, run and
 * settings already UTF-8. nameId settles each file's encoding from what it has met. ASCII names
 * are neutral, a byte order mark means UTF-8, and the first name that is not valid UTF-8 switches
 * a file to Windows1251 and renames its earlier rows. clearSource drops a file's rows and bad
 * lines, and takeSource copies a file's rows from another store, remapping its ids. clearSource
 * and switchToWindows1251 bump epoch_.
 */
#include "RecordStore.h"

#include "ClassRecord.h"
#include "ResultsFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>
#include <utility>

namespace journal {

namespace {

// Empty input counts as ASCII, so an empty name takes the ASCII path in nameId.
bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
bool isUtf8Text(std::string_view bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
}

} // namespace

// A fault value outside the listed cases falls through to a generic text.
QString faultText(results::LineFault fault) {
    switch (fault) {
    case results::LineFault::FieldCount:
        return QStringLiteral("в строке не восемь полей");
    case results::LineFault::UnclosedQuote:
        return QStringLiteral("имя без закрывающей кавычки");
    case results::LineFault::FieldTooLong:
        return QStringLiteral("слишком длинное поле");
    case results::LineFault::NumberOutOfRange:
        return QStringLiteral("число вне допустимых пределов");
    case results::LineFault::NotANumber:
        return QStringLiteral("в поле балла или итога не число");
    }
    return QStringLiteral("нечитаемая строка");
}

// A file with the results file's name or the class record file's name, compared
// case-insensitively, is labelled by its folder. For example, such a file in folder «PC07» becomes
// «PC07». Any other file keeps its own file name.
QString sourceLabel(const QString& path) {
    const QFileInfo info(path);
    // A computer's files are named after its folder.
    if (info.fileName().compare(QLatin1String(resultsfolder::kResultsFileName),
                                Qt::CaseInsensitive) == 0 ||
        info.fileName().compare(QLatin1String(results::kClassRecordFileName),
                                Qt::CaseInsensitive) == 0) {
        const QString folder = info.dir().dirName();
        // A bare file name gives the folder «.», and a file at a root gives an empty one. Both
        // fall back to the file name.
        if (!folder.isEmpty() && folder != QStringLiteral("."))
            return folder;
    }
    return info.fileName();
}

// Names must match exactly, case included. Anything not in the table is Other, and Record never
// comes from a name here.
Activity activityOf(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Activity>, 9> known{{
        {"mark", Activity::Mark},
        {"left", Activity::Left},
        {"right", Activity::Right},
        {"double", Activity::Double},
        {"drag", Activity::Drag},
        {"catch", Activity::Catch},
        {"continents", Activity::Continents},
        {"faces", Activity::Faces},
        {"path", Activity::Path},
    }};
    for (const auto& [text, activity] : known)
        if (text == name)
            return activity;
    return Activity::Other;
}

QString activityTitle(Activity activity) {
    switch (activity) {
    case Activity::Record:
        return QStringLiteral("Результаты");
    case Activity::Mark:
        return QStringLiteral("Оценка");
    case Activity::Left:
        return QStringLiteral("Левая кнопка");
    case Activity::Right:
        return QStringLiteral("Правая кнопка");
    case Activity::Double:
        return QStringLiteral("Двойной щелчок");
    case Activity::Drag:
        return QStringLiteral("Перетаскивание");
    case Activity::Catch:
        return QStringLiteral("Поймай");
    case Activity::Continents:
        return QStringLiteral("Материки");
    case Activity::Faces:
        return QStringLiteral("Рожицы");
    case Activity::Path:
        return QStringLiteral("Дорожка");
    case Activity::Other:
        break;
    }
    return QStringLiteral("Другое");
}

// Record and Mark both belong to the trainer program. Activities with no program of their own map
// to None.
Program programOf(Activity activity) {
    switch (activity) {
    case Activity::Record:
    case Activity::Mark:
        return Program::Trainer;
    case Activity::Faces:
        return Program::Faces;
    case Activity::Path:
        return Program::Path;
    default:
        return Program::None;
    }
}

bool isUtf8(NameEncoding encoding) {
    return encoding == NameEncoding::Utf8 || encoding == NameEncoding::Utf8Bom;
}

// Text id 0 is the empty text. For each byte 0x80..0xFF, the table keeps the UTF-8 of decodeName's
// result with the length first: entry[0] is the byte count and the bytes follow. A decode that is
// not exactly one character is stored as U+FFFD, which is 3 bytes.
RecordStore::RecordStore() {
    texts_.intern({}); // id 0: no run, no settings
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        QString one = results::decodeName(&byte, 1);
        if (one.size() != 1)
            one = QString(QChar(QChar::ReplacementCharacter));
        const QByteArray utf8 = one.toUtf8();
        auto& entry = upperHalf_[static_cast<std::size_t>(b - 0x80)];
        entry[0] = static_cast<char>(utf8.size());
        std::copy(utf8.begin(), utf8.end(), entry.begin() + 1);
    }
}

// Linear search by exact path; -1 when the path is not there.
int RecordStore::findSource(const QString& canonicalPath) const {
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i].path == canonicalPath)
            return static_cast<int>(i);
    return -1;
}

// A path already known returns its index instead of adding a duplicate.
int RecordStore::addSource(const QString& canonicalPath) {
    const int found = findSource(canonicalPath);
    if (found >= 0)
        return found;
    SourceInfo info;
    info.path = canonicalPath;
    info.label = sourceLabel(canonicalPath);
    sources_.push_back(info);
    return sourceCount() - 1;
}

// The reason is kept only while the file is missing, and cleared when it is found.
void RecordStore::setMissing(int source, bool missing, const QString& reason) {
    auto& info = sources_[static_cast<std::size_t>(source)];
    info.missing = missing;
    info.missingReason = missing ? reason : QString();
}

void RecordStore::setRefused(int source, const QString& reason) {
    sources_[static_cast<std::size_t>(source)].refusal = reason;
}

void RecordStore::sawByteOrderMark(int source) {
    auto& info = sources_[static_cast<std::size_t>(source)];
    if (info.encoding == NameEncoding::Utf8Bom)
        return;
    // Names met before the mark was known were ASCII or already UTF-8.
    info.encoding = NameEncoding::Utf8Bom;
}

// Returns a view into the reused utf8_ buffer, valid only until the next call, so callers intern
// it at once. ASCII bytes are copied as they are. Any other byte appends its table entry's bytes,
// for example byte 0xC0 appends entry 0x40.
std::string_view RecordStore::fromWindows1251(std::string_view bytes) {
    utf8_.clear();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            utf8_.push_back(c);
        } else {
            const auto& entry = upperHalf_[b - 0x80u];
            utf8_.append(entry.data() + 1, static_cast<std::size_t>(entry[0]));
        }
    }
    return utf8_;
}

// ASCII names are interned as they are under any encoding. Ascii and Utf8 files try UTF-8 first: a
// valid name keeps or makes the file Utf8. The first invalid name turns the file Windows1251, and
// if it was Utf8 its earlier rows are decoded again. A Windows1251 file stays so until
// clearSource.
std::uint32_t RecordStore::nameId(int source, std::string_view bytes) {
    if (isAscii(bytes))
        return names_.intern(bytes);
    auto& info = sources_[static_cast<std::size_t>(source)];
    switch (info.encoding) {
    case NameEncoding::Windows1251:
        return names_.intern(fromWindows1251(bytes));
    case NameEncoding::Utf8Bom:
        if (isUtf8Text(bytes))
            return names_.intern(bytes);
        {
            // Broken sequences show as the replacement character.
            const QByteArray utf8 =
                QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8();
            return names_.intern(
                std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        }
    case NameEncoding::Ascii:
    case NameEncoding::Utf8:
        break;
    }
    if (isUtf8Text(bytes)) {
        info.encoding = NameEncoding::Utf8;
        return names_.intern(bytes);
    }
    // Only a Utf8 file can already hold non-ASCII names stored as their raw bytes. An Ascii file's
    // names so far are plain ASCII, so they need no renaming.
    if (info.encoding == NameEncoding::Utf8)
        switchToWindows1251(source);
    info.encoding = NameEncoding::Windows1251;
    return names_.intern(fromWindows1251(bytes));
}

// The file looked like UTF-8 until a name that is not: its names so far are
// decoded again, and its records renamed.
void RecordStore::switchToWindows1251(int source) {
    // renamed maps each old name id to its new one, so a name is decoded once however many rows
    // carry it. ASCII names keep their id. epoch_ goes up because row names changed.
    std::unordered_map<std::uint32_t, std::uint32_t> renamed;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (row.source != source)
            continue;
        auto to = renamed.find(row.name);
        if (to == renamed.end()) {
            // Its UTF-8 bytes are the bytes the file has.
            const std::string bytes(names_.utf8(row.name));
            const std::uint32_t now =
                isAscii(bytes) ? row.name : names_.intern(fromWindows1251(bytes));
            to = renamed.emplace(row.name, now).first;
        }
        row.name = to->second;
    }
    ++epoch_;
}

// Grows by whole blocks of kBlock rows, so append never moves existing rows. A reused slot is
// reset to a default Row.
RecordStore::Row& RecordStore::Rows::append() {
    if (size_ == blocks_.size() * kBlock)
        blocks_.push_back(std::make_unique<Row[]>(kBlock));
    Row& row = (*this)[size_++];
    row = Row{};
    return row;
}

// Moves the kept rows forward in order and frees the blocks past the new size. gone needs one
// entry per row.
void RecordStore::Rows::eraseWhere(const std::vector<char>& gone) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < size_; ++i)
        if (!gone[i])
            (*this)[out++] = (*this)[i];
    size_ = out;
    blocks_.resize((size_ + kBlock - 1) / kBlock);
}

namespace {

// A negative line number becomes 0, and one past the 32-bit range becomes its maximum.
std::uint32_t clampedLine(std::int64_t line) {
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(line, 0, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

// nameId runs before the row is appended because it may rename this file's earlier rows, and the
// half-filled new row must not be among them. The mark is clamped into int32: a markMilli above
// 2147483647 is stored as 2147483647.
void RecordStore::append(int source, std::int64_t line, const results::Record& record) {
    const std::uint32_t id = nameId(source, record.nameBytes);
    Row& row = rows_.append();
    row.source = static_cast<std::uint16_t>(source);
    row.line = clampedLine(line);
    row.name = id;
    row.numbers.scores = record.scores;
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    row.mark = static_cast<std::int32_t>(std::clamp(record.markMilli, lo, hi));
    ++sources_[static_cast<std::size_t>(source)].records;
}

void RecordStore::appendLine(int source, std::int64_t line, const ClassFields& fields) {
    // results.csv is UTF-8 throughout; a name that is not was refused by the reader.
    Row& row = rows_.append();
    row.source = static_cast<std::uint16_t>(source);
    row.line = clampedLine(line);
    // Lines of one run repeat the pupil, the run and the settings: a
    // comparison with the line before costs less than a hash.
    row.name = last_.take(0, fields.pupil, [this](std::string_view t) { return names_.intern(t); });
    // Run and settings share the text table, so id 0 is the empty text for both.
    const auto text = [this](std::string_view t) { return texts_.intern(t); };
    row.run = last_.take(1, fields.run, text);
    row.settings = last_.take(2, fields.settings, text);
    row.mark = fields.markMilli;
    row.utc = fields.utc;
    row.offset = fields.offsetMinutes;
    row.activity = activityOf(fields.activity);
    row.numbers.line = {fields.score, fields.errors, fields.tenths};
    ++sources_[static_cast<std::size_t>(source)].records;
}

// Once the list is full, only the counts rise and the fault is not turned into text. Below the
// limit, the QString overload both counts and lists.
void RecordStore::addBadLine(int source, std::int64_t line, results::LineFault fault,
                             std::string_view excerpt) {
    if (bad_.size() >= kListedBadLines) {
        ++badTotal_;
        ++sources_[static_cast<std::size_t>(source)].badLines;
        return;
    }
    addBadLine(source, line, faultText(fault), excerpt);
}

// Counts every bad line but lists at most kListedBadLines, each with an excerpt cut to 200 bytes.
void RecordStore::addBadLine(int source, std::int64_t line, const QString& reason,
                             std::string_view excerpt) {
    ++badTotal_;
    ++sources_[static_cast<std::size_t>(source)].badLines;
    if (bad_.size() >= kListedBadLines)
        return;
    excerpt = excerpt.substr(0, 200);
    bad_.push_back(
        {source, line, reason, QByteArray(excerpt.data(), static_cast<qsizetype>(excerpt.size()))});
}

void RecordStore::setUnfinishedLine(int source, std::int64_t line, std::string_view excerpt) {
    auto& info = sources_[static_cast<std::size_t>(source)];
    info.unfinishedLine = line;
    excerpt = excerpt.substr(0, 200);
    info.unfinishedExcerpt =
        line == 0 ? QByteArray()
                  : QByteArray(excerpt.data(), static_cast<qsizetype>(excerpt.size()));
}

// last_ is reset so the next line is not compared with one left from before. Rows are scanned only
// if the file had any. The file's bad lines come off badTotal_, and its encoding goes back to
// Ascii so the next read decides it afresh.
void RecordStore::clearSource(int source) {
    last_ = {};
    auto& info = sources_[static_cast<std::size_t>(source)];
    info.unfinishedLine = 0;
    info.unfinishedExcerpt.clear();
    if (info.records > 0) {
        std::vector<char> gone(rows_.size());
        for (std::size_t i = 0; i < gone.size(); ++i)
            gone[i] = rows_[i].source == source;
        rows_.eraseWhere(gone);
    }
    bad_.erase(std::remove_if(bad_.begin(), bad_.end(),
                              [source](const BadLine& b) { return b.source == source; }),
               bad_.end());
    badTotal_ -= info.badLines;
    info.records = 0;
    info.badLines = 0;
    info.encoding = NameEncoding::Ascii;
    ++epoch_;
}

// Copies rows [begin, end) into this store and takes part's state for the source, adding its
// record and bad-line counts. part's name and text ids are interned here lazily: each on first
// use, then cached in names or texts.
void RecordStore::takeSource(RecordStore& part, int source, std::size_t begin, std::size_t end) {
    auto& mine = sources_[static_cast<std::size_t>(source)];
    const auto& theirs = part.sources_[static_cast<std::size_t>(source)];
    mine.encoding = theirs.encoding;
    mine.missing = theirs.missing;
    mine.missingReason = theirs.missingReason;
    mine.refusal = theirs.refusal;
    mine.records += theirs.records;
    mine.unfinishedLine = theirs.unfinishedLine;
    mine.unfinishedExcerpt = theirs.unfinishedExcerpt;

    // The part's names and texts have ids of their own.
    constexpr std::uint32_t kUnknown = ~std::uint32_t{0};
    std::vector<std::uint32_t> names(part.names_.size(), kUnknown);
    std::vector<std::uint32_t> texts(part.texts_.size(), kUnknown);
    const auto mapped = [](std::vector<std::uint32_t>& map, std::uint32_t id, auto&& intern) {
        if (map[id] == kUnknown)
            map[id] = intern(id);
        return map[id];
    };
    for (std::size_t i = begin; i < end; ++i) {
        Row& row = rows_.append();
        row = part.rows_[i];
        row.name = mapped(names, row.name,
                          [&](std::uint32_t id) { return names_.intern(part.names_.utf8(id)); });
        row.run = mapped(texts, row.run,
                         [&](std::uint32_t id) { return texts_.intern(part.texts_.at(id)); });
        row.settings = mapped(texts, row.settings,
                              [&](std::uint32_t id) { return texts_.intern(part.texts_.at(id)); });
    }
    part.rows_.release(end);

    // Bad lines listed in part are copied only while this store's list has room. The totals still
    // take all of part's count.
    for (const BadLine& bad : part.bad_)
        if (bad.source == source && bad_.size() < kListedBadLines)
            bad_.push_back(bad);
    badTotal_ += theirs.badLines;
    mine.badLines += theirs.badLines;
}

void RecordStore::shrink() {
    texts_.shrink();
    names_.shrink();
}

} // namespace journal
