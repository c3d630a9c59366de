// The record reader on any bytes: it must not crash, must give the same
// result whatever pieces the file arrives in, and must read back exactly what
// the writer writes for any name.

#include "ResultsFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace results;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

struct Result {
    bool complete;
    std::int64_t count;
    std::vector<StoredRecord> tail;
};

Result readInPieces(const std::uint8_t* data, std::size_t size, std::size_t piece) {
    RecordReader reader;
    const auto* bytes = reinterpret_cast<const char*>(data);
    for (std::size_t from = 0; from < size; from += piece)
        reader.feed(bytes + from, std::min(piece, size - from));
    Result r{reader.finish(), reader.count(), {}};
    check(reader.tailSize() <= kShownRecords);
    for (int i = 0; i < reader.tailSize(); ++i)
        r.tail.push_back(reader.tail(i));
    return r;
}

bool same(const Result& a, const Result& b) {
    if (a.complete != b.complete || a.count != b.count || a.tail.size() != b.tail.size())
        return false;
    for (std::size_t i = 0; i < a.tail.size(); ++i) {
        if (a.tail[i].nameBytes != b.tail[i].nameBytes || a.tail[i].numbers != b.tail[i].numbers)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Reading as a file: whole, byte by byte and in pieces of a size the
    // input chooses.
    const Result whole = readInPieces(data, size, size == 0 ? 1 : size);
    check(same(whole, readInPieces(data, size, 1)));
    if (size > 0)
        check(same(whole, readInPieces(data, size, 1 + data[0] % 61)));
    for (const StoredRecord& record : whole.tail) {
        check(record.nameBytes.size() <= kMaxFieldBytes);
        (void)record.name();
    }

    // Writing: the input as a name, its first bytes as scores.
    if (size >= 4) {
        const auto score = [&](std::size_t i) {
            return static_cast<std::int16_t>(static_cast<std::int8_t>(data[i]));
        };
        PupilRecord pupil{QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)),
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
        RecordReader reader;
        reader.feed(line.constData(), static_cast<std::size_t>(line.size()));
        const bool complete = reader.finish();
        if (std::size_t(name.size()) > kMaxFieldBytes)
            return 0;
        check(complete && reader.count() == 1);
        const StoredRecord& back = reader.tail(0);
        check(back.nameBytes == std::string(name.constData(), std::size_t(name.size())));
        const std::int16_t numbers[] = {pupil.left, pupil.right, pupil.dbl,
                                        pupil.move, pupil.game1, pupil.game2};
        for (std::size_t i = 0; i < 6; ++i)
            check(back.numbers[i] == numbers[i]);
        check(back.total() == static_cast<std::int16_t>(std::nearbyint(pupil.total)));
    }
    return 0;
}
