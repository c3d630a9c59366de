#pragma once
// The page «День класса»: for a chosen day, who of the class practised (with
// their results, best marks and the times of their first and last line) and
// who did not.

#include "ClassDay.h"
#include "Journal.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QTableWidget;

namespace journal {

class ClassDayView : public QWidget {
    Q_OBJECT
public:
    enum Column { ColName, ColRuns, ColTrainer, ColFaces, ColFirst, ColLast, ColumnCount };

    ClassDayView(Journal& journal, const QDate& today, QWidget* parent = nullptr);

    QDateEdit* dayEdit() const { return dtpDay_; }
    QTableWidget* table() const { return table_; }
    QLabel* summaryLabel() const { return lblSummary_; }
    QLabel* absentLabel() const { return lblAbsent_; }
    const ClassDay& day() const { return day_; }

    // A new day has come: a page left on the old today moves on with it.
    void setToday(const QDate& today);
    // Works the day out again from the journal.
    void refresh();

private:
    Journal& journal_;
    QDate today_;
    ClassDay day_;
    QDateEdit* dtpDay_;
    QLabel* lblSummary_;
    QTableWidget* table_;
    QLabel* lblAbsent_;
};

} // namespace journal
