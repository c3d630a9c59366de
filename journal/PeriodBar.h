#pragma once
// The bar above the journal's pages where the teacher chooses the period
// every page shows: today, this week, this month, this term, everything, or
// a range of days; and edits the school terms. The periods around today move
// on when the journal stays open past midnight.

#include "Clock.h"
#include "Journal.h"
#include "Period.h"

#include <QDate>
#include <QWidget>

#include <vector>

class Dialogs;
class QComboBox;
class QDateEdit;
class QLabel;
class QToolButton;

namespace journal {

class PeriodBar : public QWidget {
    Q_OBJECT
public:
    // Today is the clock's local date.
    PeriodBar(Journal& journal, Dialogs& dialogs, const Clock& clock, QWidget* parent = nullptr);

    QComboBox* kindBox() const { return cboKind_; }
    QDateEdit* firstEdit() const { return dtpFirst_; }
    QDateEdit* lastEdit() const { return dtpLast_; }
    QToolButton* termsButton() const { return btnTerms_; }
    QLabel* periodLabel() const { return lblPeriod_; }
    const std::vector<SchoolTerm>& terms() const { return terms_; }
    QDate today() const { return today_; }

    // Asks the clock; the follow timer's tick calls it.
    void clock_Tick();
    // Another day has come: today's, this week's, month's and term's periods
    // are made again around it.
    void setToday(const QDate& today);
    // The terms as text in an input box; text that is no terms is refused.
    void btnTerms_Click();

signals:
    void todayChanged(const QDate& today);

private:
    void apply();
    void cboKind_Changed();
    void journal_PeriodChanged();

    Journal& journal_;
    Dialogs& dialogs_;
    const Clock& clock_;
    QDate today_;
    std::vector<SchoolTerm> terms_;
    QComboBox* cboKind_;
    QDateEdit* dtpFirst_;
    QDateEdit* dtpLast_;
    QToolButton* btnTerms_;
    QLabel* lblPeriod_;
};

} // namespace journal
