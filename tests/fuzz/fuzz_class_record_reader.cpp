// The journal's results.csv reader on any bytes: read whole, in pieces of
// any size, and as a file that grows (an unfinished last line held back).
// None may crash or keep more than its limits; all must agree whatever pieces
// the bytes come in; and a line the programs write must read back as written.

#include "ClassRecord.h"
#include "ClassRecordReader.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace journal;

namespace {

// Aborts on a false condition in every build, so the fuzzer records the input as a crash; a plain
// assert would vanish under NDEBUG.
void check(bool condition) {
    if (!condition)
        std::abort();
}

bool validUtf8(std::string_view s) {
    return QByteArrayView(s.data(), static_cast<qsizetype>(s.size())).isValidUtf8();
}

// One reader callback flattened into a value, so that two whole readings compare with ==: good
// lines carry the time, eight texts and four numbers, bad lines their fault and excerpt.
struct Event {
    std::int64_t lineNo = 0;
    bool good = false;
    ClassFault fault = ClassFault::FieldCount;
    std::int64_t utc = 0;
    std::int16_t offset = 0;
    std::vector<std::string> texts;
    std::array<std::int32_t, 4> numbers{};
    bool operator==(const Event&) const = default;
};

class Events final : public ClassLineSink {
public:
    std::vector<Event> all;
    void line(std::int64_t lineNo, const ClassFields& f) override {
        // Line numbers must strictly rise across good and bad lines alike, so no line is reported
        // twice or out of order.
        check(all.empty() || lineNo > all.back().lineNo);
        check(f.offsetMinutes > -24 * 60 && f.offsetMinutes < 24 * 60);
        // Years 1 to 9999, with a day's offset either way.
        check(f.utc >= -62135596800LL - 86400 && f.utc <= 253402300799LL + 86400);
        check(f.tenths == kNoNumber || f.tenths >= 0);
        // Good lines all get FieldCount as a fixed filler fault, so the defaulted == never differs
        // on it.
        Event e{lineNo, true, ClassFault::FieldCount, f.utc, f.offsetMinutes, {}, {}};
        for (const std::string_view t : {f.computer, f.account, f.program, f.version, f.run,
                                         f.pupil, f.activity, f.settings}) {
            check(validUtf8(t));
            check(t.size() <= ClassRecordReader::kMaxLineBytes);
            e.texts.emplace_back(t);
        }
        // Numbers are kept as score, markMilli, errors, tenths, and the write check reads indices
        // 0, 2 and 3 in that order.
        e.numbers = {f.score, f.markMilli, f.errors, f.tenths};
        all.push_back(std::move(e));
    }
    void bad(std::int64_t lineNo, ClassFault fault, std::string_view excerpt) override {
        check(all.empty() || lineNo > all.back().lineNo);
        check(excerpt.size() <= ClassRecordReader::kExcerptBytes);
        all.push_back({lineNo, false, fault, 0, 0, {std::string(excerpt)}, {}});
    }
};

struct Pieces {
    std::uint64_t state;
    // A 64-bit linear congruential step whose top 31 bits are the draw. One draw in eight gives a
    // piece of 1 to 70000 bytes, the rest 1 to 64: r = 16 gives 17 and r = 9 gives 10.
    std::size_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto r = static_cast<std::size_t>(state >> 33);
        return r % 8 == 0 ? 1 + r % 70000 : 1 + r % 64;
    }
};

// Hashes at most the first 64 bytes by xor then multiply, so the seed costs the same however long
// the input is.
std::uint64_t seedOf(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ULL;
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 64); ++i)
        h = (h ^ data[i]) * 1099511628211ULL;
    return h;
}

struct Reading {
    std::vector<Event> events;
    ClassRefusal refusal = ClassRefusal::None;
    bool operator==(const Reading&) const = default;
};

// Pieces is taken by value, so each call runs its own sequence from the given seed. finish(true)
// hands over a last line without a line end; a refused file must report nothing, and an accepted
// one must have consumed every byte.
Reading readInPieces(const char* bytes, std::size_t size, Pieces pieces) {
    Events events;
    ClassRecordReader reader(events);
    for (std::size_t from = 0; from < size;) {
        const std::size_t n = std::min(pieces.next(), size - from);
        reader.feed(bytes + from, n);
        from += n;
    }
    reader.finish(true);
    const bool refused = reader.refusal() != ClassRefusal::None;
    check(!refused || events.all.empty());
    if (!refused)
        check(reader.bytesConsumed() == static_cast<std::int64_t>(size));
    return {std::move(events.all), reader.refusal()};
}

// A file that grows piece by piece, looked at after each piece.
Reading readGrowing(const char* bytes, std::size_t size, Pieces pieces, const Reading& whole) {
    Events events;
    ClassRecordReader reader(events);
    std::int64_t fed = 0;
    for (std::size_t from = 0; from < size;) {
        const std::size_t n = std::min(pieces.next(), size - from);
        reader.feed(bytes + from, n);
        from += n;
        fed += static_cast<std::int64_t>(n);
        // finish(false) holds back an unfinished last line. After each piece the consumed count
        // may not pass the bytes fed, and the lines so far must be a prefix of the whole reading;
        // the size check comes first so std::equal stays within whole.
        reader.finish(false);
        check(reader.bytesConsumed() <= fed);
        check(events.all.size() <= whole.events.size());
        check(std::equal(events.all.begin(), events.all.end(), whole.events.begin()));
    }
    reader.finish(true);
    return {std::move(events.all), reader.refusal()};
}

// What the writer makes of a text: control characters and line separators
// become blanks.
std::string cleaned(const QString& text) {
    // Mirrors the writer: C0 controls, DEL, the C1 range and U+2028 and U+2029 each become one
    // blank, so a tab between two letters reads back as a space.
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            c = u' ';
    }
    return out.toUtf8().toStdString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const std::uint64_t seed = seedOf(data, size);

    // The all-ones seed gives the reference reading. The input-seeded reading and the growing one
    // must match it, the growing one with a different seed so that its pieces split elsewhere.
    const Reading whole = readInPieces(bytes, size, Pieces{~0ULL});
    check(readInPieces(bytes, size, Pieces{seed}) == whole);
    check(readGrowing(bytes, size, Pieces{seed ^ 0x5bd1e995}, whole) == whole);
    // The same lines after our header are never refused.
    const QByteArray header = results::classRecordHeader();
    const std::string withHeader = header.toStdString() + std::string(bytes, size);
    const Reading after = readInPieces(withHeader.data(), withHeader.size(), Pieces{seed});
    check(after.refusal == ClassRefusal::None);

    // Writing: the input split in two as the pupil and the settings.
    const std::size_t half = size / 2;
    results::ClassLine line;
    // The offset is (seed % 1681) − 840 minutes, from −14 h to +14 h: 0 gives −14 h, 840 gives UTC
    // and 1680 gives +14 h.
    line.time =
        QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seed % 4000000000ULL),
                                      QTimeZone(static_cast<int>(seed % 1681) * 60 - 840 * 60));
    line.computer = QStringLiteral("PC-1");
    line.program = QStringLiteral("mouse");
    line.run = QStringLiteral("0123456789abcdef");
    line.activity = QStringLiteral("left");
    line.pupil = QString::fromUtf8(bytes, static_cast<qsizetype>(half));
    line.settings = QString::fromUtf8(bytes + half, static_cast<qsizetype>(size - half));
    // Inputs shorter than two bytes leave score, errors and seconds unset, and these must read
    // back as kNoNumber. Seconds are data[1] tenths, so 37 gives 3.7 s and reads back as 37.
    if (size >= 2) {
        line.score = static_cast<std::int8_t>(data[0]);
        line.errors = data[1];
        line.seconds = data[1] / 10.0;
    }
    const QByteArray written = header + results::classRecordLine(line);
    const Reading back =
        readInPieces(written.constData(), static_cast<std::size_t>(written.size()), Pieces{seed});
    // The header plus one written line must give exactly one event and no refusal, whatever the
    // pupil and settings bytes hold.
    check(back.refusal == ClassRefusal::None && back.events.size() == 1);
    const Event& e = back.events[0];
    // If the line, less two bytes, exceeds kMaxLineBytes, it must come back as a TooLong fault,
    // and nothing further is checked.
    if (static_cast<std::size_t>(written.size() - header.size()) - 2 >
        ClassRecordReader::kMaxLineBytes) {
        check(!e.good && e.fault == ClassFault::TooLong);
        return 0;
    }
    check(e.good);
    check(e.utc == line.time.toSecsSinceEpoch());
    check(e.offset * 60 == line.time.offsetFromUtc());
    // Indices follow the order in which line() fills texts, so pupil is 5 and settings 7, each
    // compared after the writer's blanking.
    check(e.texts[5] == cleaned(line.pupil) && e.texts[7] == cleaned(line.settings));
    check(e.numbers[0] == line.score.value_or(kNoNumber));
    check(e.numbers[2] == line.errors.value_or(kNoNumber));
    check(e.numbers[3] == (line.seconds ? static_cast<std::int32_t>(data[1]) : kNoNumber));
    return 0;
}
