/*
 * Keeps the journal's period in step with the kind box, the two date edits and today's date. Every
 * change goes through apply(), which builds a Period with makePeriod and gives it to the journal
 * only when it differs; periodChanged updates the label. The journal's follow timer drives
 * clock_Tick, which reapplies the period when the local date moves.
 */
#include "PeriodBar.h"

#include "Dialogs.h"
#include "ViewSettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace journal {

namespace {

const QString kTermsTitle = QStringLiteral("Четверти");

QDateEdit* dayEdit() {
    auto* edit = new QDateEdit;
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->hide();
    return edit;
}

} // namespace

PeriodBar::PeriodBar(Journal& journal, Dialogs& dialogs, const Clock& clock, QWidget* parent)
    : QWidget(parent), journal_(journal), dialogs_(dialogs), clock_(clock),
      today_(clock_.dateTime().date()), terms_(rememberedTerms()), cboKind_(new QComboBox),
      dtpFirst_(dayEdit()), dtpLast_(dayEdit()), btnTerms_(new QToolButton),
      lblPeriod_(new QLabel) {
    // Each item carries its kind as int data, so items are found by kind, not by position.
    const std::pair<const char16_t*, PeriodKind> kinds[] = {
        {u"Сегодня", PeriodKind::Today},    {u"Эта неделя", PeriodKind::Week},
        {u"Этот месяц", PeriodKind::Month}, {u"Эта четверть", PeriodKind::Term},
        {u"Всё", PeriodKind::All},          {u"Выбрать даты…", PeriodKind::Range}};
    for (const auto& [text, kind] : kinds)
        cboKind_->addItem(QString::fromUtf16(text), static_cast<int>(kind));
    // What the journal shows already (everything, unless chosen before).
    const Period& shown = journal_.period();
    // Set before the signals are connected, so this does not call apply; the explicit
    // cboKind_Changed below does, once.
    cboKind_->setCurrentIndex(cboKind_->findData(static_cast<int>(shown.kind)));
    dtpFirst_->setDate(shown.first.isValid() ? shown.first : today_);
    dtpLast_->setDate(shown.last.isValid() ? shown.last : today_);
    btnTerms_->setText(QStringLiteral("Четверти…"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("Период:")));
    layout->addWidget(cboKind_);
    layout->addWidget(dtpFirst_);
    layout->addWidget(dtpLast_);
    layout->addWidget(btnTerms_);
    layout->addSpacing(12);
    layout->addWidget(lblPeriod_, 1);

    connect(cboKind_, &QComboBox::currentIndexChanged, this, &PeriodBar::cboKind_Changed);
    connect(dtpFirst_, &QDateEdit::dateChanged, this, &PeriodBar::apply);
    connect(dtpLast_, &QDateEdit::dateChanged, this, &PeriodBar::apply);
    connect(btnTerms_, &QToolButton::clicked, this, &PeriodBar::btnTerms_Click);
    cboKind_Changed();
    connect(&journal_, &Journal::periodChanged, this, &PeriodBar::journal_PeriodChanged);
    // The journal's once-a-second look at its files notices midnight too.
    connect(&journal_.followTimer(), &QTimer::timeout, this, &PeriodBar::clock_Tick);
}

void PeriodBar::cboKind_Changed() {
    const bool range =
        static_cast<PeriodKind>(cboKind_->currentData().toInt()) == PeriodKind::Range;
    dtpFirst_->setVisible(range);
    dtpLast_->setVisible(range);
    apply();
}

void PeriodBar::apply() {
    const auto kind = static_cast<PeriodKind>(cboKind_->currentData().toInt());
    const Period period = makePeriod(kind, today_, terms_, dtpFirst_->date(), dtpLast_->date());
    // Comparing first keeps an unchanged period from being set again; the label is refreshed
    // either way.
    if (!(period == journal_.period()))
        journal_.setPeriod(period);
    journal_PeriodChanged();
}

void PeriodBar::journal_PeriodChanged() {
    lblPeriod_->setText(journal_.period().text());
}

void PeriodBar::clock_Tick() {
    setToday(clock_.dateTime().date());
}

// An invalid clock date is ignored; the signal follows apply, so listeners see the journal already
// on the new period.
void PeriodBar::setToday(const QDate& today) {
    if (!today.isValid() || today == today_)
        return;
    today_ = today;
    apply();
    emit todayChanged(today_);
}

void PeriodBar::btnTerms_Click() {
    const QString text =
        dialogs_.input(this, QStringLiteral("Четверти (день.месяц–день.месяц через «;»):"),
                       kTermsTitle, termsText(terms_));
    // An empty answer counts as a cancel, so clearing the text never removes every term.
    if (text.trimmed().isEmpty())
        return; // cancelled
    const auto terms = parseTerms(text);
    if (terms.empty()) {
        dialogs_.message(this,
                         QStringLiteral("«%1» — не четверти. Пример: %2")
                             .arg(text.trimmed(), termsText(defaultTerms())),
                         kTermsTitle, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    terms_ = terms;
    rememberTerms(terms_);
    apply();
}

} // namespace journal
