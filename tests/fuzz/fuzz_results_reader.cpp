// The res.txt readers on any bytes: the line reader as the trainer uses it
// (the whole file, then the end) and as the journal does (pieces as a file
// grows, an unfinished last line kept back), and the trainer's reading of a
// real file descriptor. None may crash; all must agree whatever pieces the
// bytes come in; and what the writer writes must read back exactly.

#include "ResultsReader.h"
#include "ResultsStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace results;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

struct Event {
    std::int64_t lineNo;
    bool good;
    LineFault fault;
    Record record;
    bool operator==(const Event& o) const {
        return lineNo == o.lineNo && good == o.good && (good || fault == o.fault) &&
               record.nameBytes == o.record.nameBytes && record.scores == o.record.scores &&
               record.markMilli == o.record.markMilli;
    }
};

class Events final : public LineSink {
public:
    std::vector<Event> all;
    void record(std::int64_t lineNo, Record&& r) override {
        check(all.empty() || lineNo > all.back().lineNo);
        check(r.nameBytes.size() <= kMaxFieldBytes);
        // A mark just below the 16-bit edge (32767.4995) is in range although
        // its thousandths round to 32767.5: the total is clamped there.
        const std::int64_t whole = wholeFromMilli(r.markMilli);
        check(whole >= -32769 && whole <= 32768);
        check(r.total() ==
              static_cast<std::int16_t>(std::clamp<std::int64_t>(whole, -32768, 32767)));
        all.push_back({lineNo, true, LineFault::FieldCount, std::move(r)});
    }
    void bad(std::int64_t lineNo, LineFault f, std::string_view excerpt) override {
        check(all.empty() || lineNo > all.back().lineNo);
        check(excerpt.size() <= LineReader::kExcerptBytes);
        all.push_back({lineNo, false, f, {}});
    }
};

// A small generator for piece sizes, seeded from the input.
struct Pieces {
    std::uint64_t state;
    std::size_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto r = static_cast<std::size_t>(state >> 33);
        // Mostly small pieces, now and then a large one.
        return r % 8 == 0 ? 1 + r % 70000 : 1 + r % 64;
    }
};

std::uint64_t seedOf(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ULL;
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 64); ++i)
        h = (h ^ data[i]) * 1099511628211ULL;
    return h;
}

std::vector<Event> readAsTrainer(const char* bytes, std::size_t size, Pieces pieces) {
    Events events;
    LineReader reader(events);
    for (std::size_t from = 0; from < size;) {
        const std::size_t n = std::min(pieces.next(), size - from);
        reader.feed(bytes + from, n);
        from += n;
    }
    reader.finish(true);
    check(reader.bytesConsumed() == static_cast<std::int64_t>(size));
    return std::move(events.all);
}

// The journal: a file that grows piece by piece, read after each piece.
std::vector<Event> readAsJournal(const char* bytes, std::size_t size, Pieces pieces,
                                 const std::vector<Event>& whole) {
    Events events;
    LineReader reader(events);
    std::int64_t fed = 0;
    for (std::size_t from = 0; from < size;) {
        const std::size_t n = std::min(pieces.next(), size - from);
        reader.feed(bytes + from, n);
        from += n;
        fed += static_cast<std::int64_t>(n);
        reader.finish(false);
        // Only complete lines are taken, and they are the trainer's lines.
        check(reader.bytesConsumed() <= fed);
        check(events.all.size() <= whole.size());
        check(std::equal(events.all.begin(), events.all.end(), whole.begin()));
        // Everything after bytesConsumed is one unfinished line.
        check(std::none_of(bytes + reader.bytesConsumed(), bytes + fed,
                           [](char c) { return c == '\n' || c == '\r'; }));
    }
    reader.finish(true);
    return std::move(events.all);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const std::uint64_t seed = seedOf(data, size);

    const std::vector<Event> whole = readAsTrainer(bytes, size, Pieces{~0ULL});
    check(readAsTrainer(bytes, size, Pieces{seed}) == whole);
    check(readAsJournal(bytes, size, Pieces{seed ^ 0x5bd1e995}, whole) == whole);

    // The trainer's reading of a file: the last nine readable records.
    const int fd = ::memfd_create("res.txt", MFD_CLOEXEC);
    if (fd >= 0) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, bytes + done, size - done);
            check(n > 0);
            done += static_cast<std::size_t>(n);
        }
        check(::lseek(fd, 0, SEEK_SET) == 0);
        const StoredTail tail = readStoredTail(fd);
        ::close(fd);
        std::vector<const Event*> good;
        for (const Event& e : whole) {
            if (e.good)
                good.push_back(&e);
        }
        check(tail.readable && tail.count == static_cast<std::int64_t>(good.size()));
        check(tail.records.size() == std::min<std::size_t>(good.size(), kShownRecords));
        for (std::size_t i = 0; i < tail.records.size(); ++i) {
            const Record& r = good[good.size() - tail.records.size() + i]->record;
            check(tail.records[i].nameBytes == r.nameBytes &&
                  tail.records[i].markMilli == r.markMilli);
        }
    }

    // Writing: the input as a name, its first bytes as scores.
    if (size >= 4) {
        const auto score = [&](std::size_t i) {
            return static_cast<std::int16_t>(static_cast<std::int8_t>(data[i]));
        };
        PupilRecord pupil{QString::fromUtf8(bytes, qsizetype(size)),
                          score(0),
                          score(1),
                          score(2),
                          score(3),
                          score(size - 1),
                          score(size / 2),
                          0.0};
        pupil.total = totalMark(pupil.left, pupil.right, pupil.dbl, pupil.move);
        const QByteArray line = recordLine(pupil);
        // One line, the name between the only two quotes.
        check(line.endsWith("\r\n"));
        check(line.count('\r') == 1 && line.count('\n') == 1 && line.count('"') == 2);

        const QByteArray name = encodeName(storedName(pupil.name));
        const std::vector<Event> back =
            readAsTrainer(line.constData(), std::size_t(line.size()), Pieces{seed});
        check(back.size() == 1);
        if (std::size_t(name.size()) > kMaxFieldBytes) {
            check(!back[0].good && back[0].fault == LineFault::FieldTooLong);
            return 0;
        }
        check(back[0].good);
        const Record& r = back[0].record;
        check(r.nameBytes == std::string(name.constData(), std::size_t(name.size())));
        const std::int16_t numbers[] = {pupil.left, pupil.right, pupil.dbl,
                                        pupil.move, pupil.game1, pupil.game2};
        for (std::size_t i = 0; i < 6; ++i)
            check(r.scores[i] == numbers[i]);
        check(r.markMilli == static_cast<std::int64_t>(pupil.total * 1000));
    }
    return 0;
}
