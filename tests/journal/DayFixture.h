#pragma once
// A class's files for the tests of the day pages: each computer's res.txt and
// results.csv as the pupil programs write them, made up run by run.

#include "ClassRecord.h"
#include "RecordStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTimeZone>

#include <array>
#include <map>
#include <string>

class ClassFiles {
public:
    explicit ClassFiles(QString root) : root_(std::move(root)) {}

    // Local time of `day` at `clock`.
    static QDateTime at(const QDate& day, const QTime& clock) {
        return QDateTime(day, clock, QTimeZone::systemTimeZone());
    }

    // A trainer run: its four exercise lines a second apart from `time`, then
    // its mark; with `record`, also the res.txt row written with the mark.
    void trainer(const QString& computer, const QString& name, const QDateTime& time,
                 std::array<int, 4> scores, bool record = true) {
        const QString run = nextRun();
        static const char* const exercises[] = {"left", "right", "double", "drag"};
        int sum = 0;
        for (int k = 0; k < 4; ++k) {
            line(computer, "mouse", run, name, time.addSecs(k), exercises[k],
                 scores[static_cast<std::size_t>(k)]);
            sum += scores[static_cast<std::size_t>(k)];
        }
        const QString mark = QString::number(sum / 8.0);
        results::ClassLine l = base(computer, "mouse", run, name, time.addSecs(4), "mark");
        l.mark = mark;
        csv_[computer] += results::classRecordLine(l);
        if (record)
            undated(computer, name, scores);
    }

    // A res.txt row without its results.csv line (one written before there was one).
    void undated(const QString& computer, const QString& name, std::array<int, 4> scores) {
        int sum = 0;
        QByteArray bytes = '"' + QStringEncoder("windows-1251").encode(name) + '"';
        for (const int s : scores) {
            bytes += ',' + QByteArray::number(s);
            sum += s;
        }
        bytes += ",0,0," + QString::number(sum / 8.0).toLatin1() + "\r\n";
        res_[computer] += bytes;
    }

    // One exercise line of a run the pupil left before its mark.
    void exercise(const QString& computer, const QString& name, const QDateTime& time,
                  const char* activity, int score) {
        line(computer, "mouse", nextRun(), name, time, activity, score);
    }

    void faces(const QString& computer, const QString& name, const QDateTime& time, int hits) {
        line(computer, "facetap", nextRun(), name, time, "faces", hits);
    }

    // The files written, res.txt before results.csv in each computer's folder.
    QStringList write() const {
        QStringList paths;
        auto put = [&paths](const QString& path, const QByteArray& bytes) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes) == bytes.size())
                paths << path;
        };
        for (const auto& [computer, bytes] : res_)
            put(QDir(root_).filePath(computer + QStringLiteral("/res.txt")), bytes);
        for (const auto& [computer, bytes] : csv_)
            put(QDir(root_).filePath(computer + QStringLiteral("/results.csv")),
                results::classRecordHeader() + bytes);
        return paths;
    }

private:
    QString nextRun() { return QStringLiteral("%1").arg(++runs_, 16, 16, QLatin1Char('0')); }

    results::ClassLine base(const QString& computer, const char* program, const QString& run,
                            const QString& name, const QDateTime& time,
                            const char* activity) const {
        results::ClassLine l;
        l.time = time;
        l.computer = computer;
        l.account = QStringLiteral("pupil");
        l.program = QString::fromLatin1(program);
        l.version = QStringLiteral("1.0");
        l.run = run;
        l.pupil = name;
        l.activity = QString::fromLatin1(activity);
        return l;
    }

    void line(const QString& computer, const char* program, const QString& run, const QString& name,
              const QDateTime& time, const char* activity, int score) {
        results::ClassLine l = base(computer, program, run, name, time, activity);
        l.score = score;
        csv_[computer] += results::classRecordLine(l);
    }

    QString root_;
    int runs_ = 0;
    std::map<QString, QByteArray> csv_;
    std::map<QString, QByteArray> res_;
};

// The pupil a name belongs to; a name no record has is added, as a class
// list adds its pupils.
inline std::uint32_t pupilNamed(journal::RecordStore& store, const QString& name) {
    journal::NameTable& names = store.names();
    const QByteArray utf8 = name.toUtf8();
    const std::uint32_t id = names.intern(std::string_view(utf8.constData(), utf8.size()));
    names.updatePupils();
    return names.pupilOf(id);
}
