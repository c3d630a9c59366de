#pragma once
// Results files for the journal's benchmarks: `count` records in Windows-1251
// with `names` distinct names, written in 1 MB pieces.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QTimeZone>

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
        // The stored total is the one the four exercises give.
        const std::int64_t milli = (20 + i % 11 + (i / 3) % 11) * 1000 / 8;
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

// A school year of results.csv: `computers` files of `lines` lines, runs of
// the three programs by `pupils` pupils, written in 1 MB pieces.
inline QStringList writeClassYear(const QString& root, int computers, int lines, int pupils) {
    QStringList made;
    constexpr const char* kActivities[] = {"left",  "right",      "double", "drag",
                                           "catch", "continents", "mark"};
    const QDateTime start(QDate(2026, 9, 1), QTime(8, 0), QTimeZone(3 * 3600));
    for (int c = 0; c < computers; ++c) {
        const QByteArray computer = "PC-" + QByteArray::number(c + 1).rightJustified(2, '0');
        const QString path =
            QDir(root).filePath(QStringLiteral("%1/results.csv").arg(QLatin1String(computer)));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        QByteArray piece = "time,computer,account,program,version,run,pupil,activity,score,mark,"
                           "errors,seconds,settings\r\n";
        // The trainer's table beside it: the record each mark line was written with.
        QFile table(QFileInfo(path).dir().filePath(QStringLiteral("res.txt")));
        if (!table.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        QByteArray records;
        QStringEncoder cp1251("windows-1251");
        QByteArray time;
        for (int i = 0; i < lines; ++i) {
            const int run = i / 8;
            const int step = i % 8;
            if (step == 0) // a run every few minutes through the year
                time = start.addSecs(qint64(run) * 600 + c).toString(Qt::ISODate).toLatin1();
            const int pupil = (run * 7 + c * 50) % pupils;
            const bool facetap = step == 7;
            piece += time + ',' + computer + ",pupil," + (facetap ? "facetap" : "mouse") +
                     ",2.1.0," +
                     QByteArray::number((qint64(c) << 32) | run, 16).rightJustified(16, '0') +
                     ",\"" + QStringLiteral("Ученик %1, 5Б").arg(pupil).toUtf8() + "\"," +
                     (facetap ? "faces" : kActivities[step]) + ',';
            if (step == 6) {
                piece += ",4.375,,,";
                records += '"' +
                           QByteArray(cp1251.encode(QStringLiteral("Ученик %1, 5Б").arg(pupil))) +
                           "\",10,10,10,5,10,6,4.375\r\n";
            } else
                piece += QByteArray::number(i % 13) + ',' + (facetap ? "4" : "") + ',' +
                         QByteArray::number(i % 3) + ',' + QByteArray::number(i % 97) + ".5,";
            piece += "speed=2;size=3;sound=on;hand=right\r\n";
            if (piece.size() > (1 << 20)) {
                file.write(piece);
                piece.clear();
            }
        }
        file.write(piece);
        table.write(records);
        made << path;
    }
    return made;
}
