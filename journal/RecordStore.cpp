#include "RecordStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace journal {

namespace {

bool isAscii(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name as UTF-8 when the bytes are valid UTF-8.
bool decodeUtf8(const std::string& bytes, QString& text) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !utf8.hasError();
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
    if (info.fileName().compare(QStringLiteral("res.txt"), Qt::CaseInsensitive) == 0) {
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
    QStringDecoder decoder("windows-1251");
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        const QString one = decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1))
                                              : QString(QChar(static_cast<char16_t>(b)));
        upperHalf_[static_cast<std::size_t>(b - 0x80)] =
            one.size() == 1 ? one.front().unicode() : char16_t{0xFFFD};
        decoder.resetState();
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
    decoding_.emplace_back();
    return sourceCount() - 1;
}

void RecordStore::setMissing(int source, bool missing) {
    sources_[static_cast<std::size_t>(source)].missing = missing;
}

void RecordStore::sawByteOrderMark(int source) {
    auto& info = sources_[static_cast<std::size_t>(source)];
    if (info.encoding == NameEncoding::Utf8Bom)
        return;
    // Names met before the mark was known were ASCII or already UTF-8.
    info.encoding = NameEncoding::Utf8Bom;
}

QString RecordStore::decode(NameEncoding encoding, const std::string& bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (isUtf8(encoding))
        return QString::fromUtf8(view);
    QString text(view.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : view) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = b < 0x80 ? char16_t{b} : upperHalf_[b - 0x80u];
    }
    return text;
}

std::uint32_t RecordStore::nameId(int source, const std::string& bytes) {
    auto& ids = decoding_[static_cast<std::size_t>(source)].ids;
    const auto found = ids.find(bytes);
    if (found != ids.end())
        return found->second;

    auto& info = sources_[static_cast<std::size_t>(source)];
    QString text;
    if (isAscii(bytes)) {
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else if (info.encoding == NameEncoding::Utf8Bom) {
        text = decode(info.encoding, bytes);
    } else if (info.encoding == NameEncoding::Windows1251) {
        text = decode(info.encoding, bytes);
    } else if (decodeUtf8(bytes, text)) {
        info.encoding = NameEncoding::Utf8;
    } else {
        if (info.encoding == NameEncoding::Utf8)
            switchToWindows1251(source);
        info.encoding = NameEncoding::Windows1251;
        text = decode(info.encoding, bytes);
    }
    const std::uint32_t id = names_.intern(text);
    ids.emplace(bytes, id);
    return id;
}

// The file looked like UTF-8 until a name that is not: its names so far are
// decoded again, and its records renamed.
void RecordStore::switchToWindows1251(int source) {
    auto& ids = decoding_[static_cast<std::size_t>(source)].ids;
    std::unordered_map<std::uint32_t, std::uint32_t> renamed;
    for (auto& [bytes, id] : ids) {
        if (isAscii(bytes))
            continue;
        const std::uint32_t now = names_.intern(decode(NameEncoding::Windows1251, bytes));
        renamed.emplace(id, now);
        id = now;
    }
    for (std::size_t i = 0; i < name_.size(); ++i) {
        if (source_[i] != source)
            continue;
        const auto to = renamed.find(name_[i]);
        if (to != renamed.end())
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
    decoding_[static_cast<std::size_t>(source)].ids.clear();
    ++epoch_;
}

} // namespace journal
