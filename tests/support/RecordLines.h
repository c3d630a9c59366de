#pragma once
// The class record as the tests read it back: each line after the header as
// "activity pupil score mark errors seconds", its run and its writer
// ("time computer account program version").

#include "ClassRecord.h"

#include <QFile>
#include <QString>
#include <QStringList>

struct RecordLines {
    QStringList lines;
    QStringList runs;
    QStringList writers;
};

inline RecordLines readRecordLines(const QString& path) {
    RecordLines read;
    QFile csv(path);
    if (!csv.open(QIODevice::ReadOnly))
        return read;
    const QList<QStringList> rows = results::splitClassRecord(csv.readAll());
    using C = results::ClassColumn;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList& r = rows[i];
        const auto at = [&r](C c) { return r.value(static_cast<int>(c)); };
        read.lines << QStringList{at(C::Activity), at(C::Pupil),  at(C::Score),
                                  at(C::Mark),     at(C::Errors), at(C::Seconds)}
                          .join(QLatin1Char(' '));
        read.runs << at(C::Run);
        read.writers << QStringList{at(C::Time), at(C::Computer), at(C::Account), at(C::Program),
                                    at(C::Version)}
                            .join(QLatin1Char(' '));
    }
    return read;
}
