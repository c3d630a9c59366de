#include "NameTable.h"

#include "NameCollation.h"

namespace journal {

namespace {

bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else {
        // Only the Cyrillic block comes here: two bytes.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Folds names of Latin letters and Russian ones by hand, the same way the
// Unicode case folding does; returns false for any other character, which
// is left to the general routine.
bool foldCyrillic(std::string_view utf8, std::string& out) {
    std::size_t begin = 0;
    std::size_t end = utf8.size();
    while (begin < end && isAsciiSpace(utf8[begin]))
        ++begin;
    while (end > begin && isAsciiSpace(utf8[end - 1]))
        --end;
    out.clear();
    for (std::size_t i = begin; i < end;) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : static_cast<char>(b));
            ++i;
            continue;
        }
        // U+0400..U+045F are D0 80..D1 9F.
        if ((b != 0xD0 && b != 0xD1) || i + 1 >= end)
            return false;
        const auto t = static_cast<unsigned char>(utf8[i + 1]);
        if ((t & 0xC0) != 0x80 || (b == 0xD1 && t > 0x9F))
            return false;
        char32_t c = (char32_t{b & 0x1Fu} << 6) | (t & 0x3Fu);
        if (c < 0x410)
            c += 0x50;
        else if (c < 0x430)
            c += 0x20;
        if (c == 0x451)
            c = 0x435;
        appendUtf8(out, c);
        i += 2;
    }
    return true;
}

} // namespace

QString NameTable::text(std::uint32_t id) const {
    const std::string_view bytes = utf8(id);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void NameTable::updatePupils() {
    std::string key;
    pupilOf_.reserve(size());
    for (auto id = static_cast<std::uint32_t>(pupilOf_.size()); id < size(); ++id) {
        foldUtf8(utf8(id), key);
        pupilOf_.push_back(pupils_.intern(key));
    }
    pupils_.shrink();
}

const std::vector<std::uint32_t>& NameTable::ranks() {
    if (ranks_.size() == size())
        return ranks_;
    // Names are Russian: in the C locale, sort them as Russian still (ё with е).
    const QLocale system;
    ranks_ = collationRanks(names_,
                            system.language() == QLocale::C ? QLocale(QLocale::Russian) : system);
    return ranks_;
}

QString NameTable::fold(QStringView text) {
    QString folded = text.toString().toCaseFolded();
    folded.replace(u'ё', u'е');
    return folded;
}

void NameTable::foldUtf8(std::string_view utf8, std::string& out) {
    if (foldCyrillic(utf8, out))
        return;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const QByteArray folded = fold(text.trimmed()).toUtf8();
    out.assign(folded.constData(), static_cast<std::size_t>(folded.size()));
}

QString NameTable::pupilName(std::uint32_t pupil) const {
    for (std::uint32_t id = 0; id < static_cast<std::uint32_t>(pupilOf_.size()); ++id)
        if (pupilOf_[id] == pupil)
            return text(id).trimmed();
    return {};
}

QStringList NameTable::spellings(std::uint32_t pupil) const {
    QStringList list;
    for (std::uint32_t id = 0; id < static_cast<std::uint32_t>(pupilOf_.size()); ++id)
        if (pupilOf_[id] == pupil && !list.contains(text(id).trimmed()))
            list << text(id).trimmed();
    return list;
}

} // namespace journal
