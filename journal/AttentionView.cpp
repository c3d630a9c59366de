#include "AttentionView.h"

#include "ClassDay.h"
#include "ViewSettings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace journal {

AttentionView::AttentionView(Journal& journal, const QDate& today, QWidget* parent)
    : QWidget(parent), journal_(journal), today_(today), spnDays_(new QSpinBox),
      lblSummary_(new QLabel), table_(new QTableWidget(0, ColumnCount)) {
    spnDays_->setRange(1, 365);
    spnDays_->setValue(rememberedAttentionDays());
    spnDays_->setSuffix(QStringLiteral(" дн."));
    table_->setHorizontalHeaderLabels({QStringLiteral("Ученик"), QStringLiteral("Причина")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(true);
    table_->horizontalHeader()->setSectionResizeMode(ColReasons, QHeaderView::Stretch);
    table_->setColumnWidth(ColName, 220);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Без результатов дольше:")));
    top->addWidget(spnDays_);
    top->addSpacing(12);
    top->addWidget(lblSummary_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);

    connect(spnDays_, &QSpinBox::valueChanged, this, &AttentionView::spnDays_Changed);
    connect(&journal_, &Journal::changed, this, &AttentionView::refresh);
    connect(&journal_, &Journal::periodChanged, this, &AttentionView::refresh);
    refresh();
}

void AttentionView::spnDays_Changed(int days) {
    rememberAttentionDays(days);
    refresh();
}

void AttentionView::setToday(const QDate& today) {
    today_ = today;
    refresh();
}

void AttentionView::refresh() {
    const RecordStore& store = journal_.store();
    rows_ = attention(store, journal_.results(), journal_.period(), classPupils(store), today_,
                      spnDays_->value());
    table_->setRowCount(static_cast<int>(rows_.size()));
    int row = 0;
    for (const AttentionRow& r : rows_) {
        auto* name = new QTableWidgetItem(r.name);
        auto* reasons = new QTableWidgetItem(r.reasons.join(QStringLiteral("; ")));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        reasons->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(row, ColName, name);
        table_->setItem(row, ColReasons, reasons);
        ++row;
    }
    if (tooManyWithoutList(store))
        lblSummary_->setText(tooManyWithoutListText(store));
    else
        lblSummary_->setText(rows_.empty()
                                 ? QStringLiteral("Никто не требует внимания.")
                                 : QStringLiteral("Требуют внимания: %1.").arg(rows_.size()));
}

} // namespace journal
