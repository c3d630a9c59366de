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

// One computer's results.csv, "PC-NN/results.csv" under `root` for computer
// `index` from 0, its header written; lines go out in 1 MB pieces.
class BenchResultsFile {
public:
    BenchResultsFile(const QString& root, int index)
        : computer_("PC-" + QByteArray::number(index + 1).rightJustified(2, '0')), index_(index),
          file_(
              QDir(root).filePath(QStringLiteral("%1/results.csv").arg(QLatin1String(computer_)))) {
        QDir().mkpath(QFileInfo(file_).absolutePath());
        if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            piece_ = "time,computer,account,program,version,run,pupil,activity,score,mark,"
                     "errors,seconds,settings\r\n";
    }
    ~BenchResultsFile() {
        if (file_.isOpen())
            file_.write(piece_);
    }
    BenchResultsFile(const BenchResultsFile&) = delete;
    BenchResultsFile& operator=(const BenchResultsFile&) = delete;

    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }

    // A line's fields from the time to the activity, the run's id made of
    // the computer and `run`, then `rest`: the activity's own fields, the
    // settings and the line end.
    void add(const QByteArray& time, bool facetap, int run, const QString& pupil,
             const char* activity, const QByteArray& rest) {
        piece_ += time + ',' + computer_ + ",pupil," + (facetap ? "facetap" : "mouse") + ",2.1.0," +
                  QByteArray::number((qint64(index_) << 32) | run, 16).rightJustified(16, '0') +
                  ",\"" + pupil.toUtf8() + "\"," + activity + ',' + rest;
        if (piece_.size() > (1 << 20)) {
            file_.write(piece_);
            piece_.clear();
        }
    }

private:
    QByteArray computer_;
    int index_;
    QFile file_;
    QByteArray piece_;
};

// A school year of results.csv: `computers` files of `lines` lines, runs of
// the three programs by `pupils` pupils, written in 1 MB pieces.
inline QStringList writeClassYear(const QString& root, int computers, int lines, int pupils) {
    QStringList made;
    constexpr const char* kActivities[] = {"left",  "right",      "double", "drag",
                                           "catch", "continents", "mark"};
    const QDateTime start(QDate(2026, 9, 1), QTime(8, 0), QTimeZone(3 * 3600));
    for (int c = 0; c < computers; ++c) {
        BenchResultsFile file(root, c);
        if (!file.isOpen())
            return {};
        // The trainer's table beside it: the record each mark line was written with.
        QFile table(QFileInfo(file.path()).dir().filePath(QStringLiteral("res.txt")));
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
            QByteArray rest;
            if (step == 6) {
                rest = ",4.375,,,";
                records += '"' +
                           QByteArray(cp1251.encode(QStringLiteral("Ученик %1, 5Б").arg(pupil))) +
                           "\",10,10,10,5,10,6,4.375\r\n";
            } else
                rest = QByteArray::number(i % 13) + ',' + (facetap ? "4" : "") + ',' +
                       QByteArray::number(i % 3) + ',' + QByteArray::number(i % 97) + ".5,";
            file.add(time, facetap, run, QStringLiteral("Ученик %1, 5Б").arg(pupil),
                     facetap ? "faces" : kActivities[step],
                     rest + "speed=2;size=3;sound=on;hand=right\r\n");
        }
        table.write(records);
        made << file.path();
    }
    return made;
}
