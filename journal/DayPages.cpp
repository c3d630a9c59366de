#include "DayPages.h"

#include "AttentionView.h"
#include "ClassDayView.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QToolBar>

namespace journal {

void addDayPages(QMainWindow& window, QTabWidget& tabs, Journal& journal, Dialogs& dialogs,
                 TodayClock today) {
    auto* bar = new PeriodBar(journal, dialogs, std::move(today));
    auto* day = new ClassDayView(journal, bar->today());
    auto* attention = new AttentionView(journal, bar->today());
    tabs.addTab(day, QStringLiteral("День класса"));
    tabs.addTab(attention, QStringLiteral("Требуют внимания"));
    QObject::connect(bar, &PeriodBar::todayChanged, day, &ClassDayView::setToday);
    QObject::connect(bar, &PeriodBar::todayChanged, attention, &AttentionView::setToday);

    QToolBar* tools = window.addToolBar(QStringLiteral("Период"));
    tools->setObjectName(QStringLiteral("period"));
    tools->setMovable(false);
    tools->addWidget(bar);
}

} // namespace journal
