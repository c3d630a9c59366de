#pragma once
// Results files for the journal's benchmarks: `count` records in Windows-1251
// with `names` distinct names, written in 1 MB pieces.

#include <QFile>
#include <QString>
#include <QStringEncoder>

#include <cstdint>

inline bool writeJournalBenchFile(const QString& path, std::int64_t count, std::int64_t names) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringEncoder encoder("windows-1251");
    QByteArray piece;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t n = (i * 7919) % names;
        piece += '"' + encoder.encode(QStringLiteral("Ученик %1").arg(n)) + "\",10,";
        piece += QByteArray::number(i % 11) + ",10," + QByteArray::number((i / 3) % 11) + ",10,6,";
        const std::int64_t milli = (30 + i % 11) * 1000 / 8;
        piece += QByteArray::number(milli / 1000) + '.' +
                 QByteArray::number(milli % 1000).rightJustified(3, '0') + "\r\n";
        if (piece.size() > (1 << 20)) {
            file.write(piece);
            piece.clear();
        }
    }
    file.write(piece);
    return true;
}
