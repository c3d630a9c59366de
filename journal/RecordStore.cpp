#include "RecordStore.h"

#include "ResultsFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace journal {

namespace {

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
bool isUtf8Text(std::string_view bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
}

template <typename T> void eraseWhere(std::vector<T>& v, const std::vector<char>& gone) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!gone[i])
            v[out++] = std::move(v[i]);
    v.resize(out);
}

} // namespace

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
    }
    return QStringLiteral("нечитаемая строка");
}

QString sourceLabel(const QString& path) {
    const QFileInfo info(path);
    if (info.fileName().compare(QLatin1String(resultsfolder::kResultsFileName),
                                Qt::CaseInsensitive) == 0) {
        const QString folder = info.dir().dirName();
        if (!folder.isEmpty() && folder != QStringLiteral("."))
            return folder;
    }
    return info.fileName();
}

bool isUtf8(NameEncoding encoding) {
    return encoding == NameEncoding::Utf8 || encoding == NameEncoding::Utf8Bom;
}

RecordStore::RecordStore() {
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

int RecordStore::findSource(const QString& canonicalPath) const {
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i].path == canonicalPath)
            return static_cast<int>(i);
    return -1;
}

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
    if (info.encoding == NameEncoding::Utf8)
        switchToWindows1251(source);
    info.encoding = NameEncoding::Windows1251;
    return names_.intern(fromWindows1251(bytes));
}

// The file looked like UTF-8 until a name that is not: its names so far are
// decoded again, and its records renamed.
void RecordStore::switchToWindows1251(int source) {
    std::unordered_map<std::uint32_t, std::uint32_t> renamed;
    for (std::size_t i = 0; i < name_.size(); ++i) {
        if (source_[i] != source)
            continue;
        auto to = renamed.find(name_[i]);
        if (to == renamed.end()) {
            // Its UTF-8 bytes are the bytes the file has.
            const std::string bytes(names_.utf8(name_[i]));
            const std::uint32_t now =
                isAscii(bytes) ? name_[i] : names_.intern(fromWindows1251(bytes));
            to = renamed.emplace(name_[i], now).first;
        }
        name_[i] = to->second;
    }
    ++epoch_;
}

void RecordStore::append(int source, std::int64_t line, const results::Record& record) {
    const std::uint32_t id = nameId(source, record.nameBytes);
    source_.push_back(static_cast<std::uint16_t>(source));
    line_.push_back(line);
    name_.push_back(id);
    scores_.push_back(record.scores);
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    mark_.push_back(static_cast<std::int32_t>(std::clamp(record.markMilli, lo, hi)));
    ++sources_[static_cast<std::size_t>(source)].records;
}

void RecordStore::addBadLine(int source, std::int64_t line, results::LineFault fault,
                             std::string_view excerpt) {
    ++badTotal_;
    ++sources_[static_cast<std::size_t>(source)].badLines;
    if (bad_.size() >= kListedBadLines)
        return;
    excerpt = excerpt.substr(0, 200);
    bad_.push_back(
        {source, line, fault, QByteArray(excerpt.data(), static_cast<qsizetype>(excerpt.size()))});
}

void RecordStore::clearSource(int source) {
    auto& info = sources_[static_cast<std::size_t>(source)];
    if (info.records > 0) {
        std::vector<char> gone(name_.size());
        for (std::size_t i = 0; i < gone.size(); ++i)
            gone[i] = source_[i] == source;
        eraseWhere(source_, gone);
        eraseWhere(line_, gone);
        eraseWhere(name_, gone);
        eraseWhere(scores_, gone);
        eraseWhere(mark_, gone);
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

void RecordStore::clear() {
    // Made anew, so that whatever the store keeps per record goes too.
    RecordStore empty;
    std::swap(empty.names_, names_);
    empty.epoch_ = epoch_ + 1;
    *this = std::move(empty);
}

void RecordStore::shrink() {
    source_.shrink_to_fit();
    line_.shrink_to_fit();
    name_.shrink_to_fit();
    scores_.shrink_to_fit();
    mark_.shrink_to_fit();
    names_.shrink();
}

} // namespace journal
