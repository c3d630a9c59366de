/*
 * Creates the period bar and both day pages, adds the pages as tabs, has the bar's today reach
 * them, and places the bar in a fixed toolbar.
 */
#include "DayPages.h"

#include "AttentionView.h"
#include "ClassDayView.h"
#include "PeriodBar.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QToolBar>

namespace journal {

void addDayPages(QMainWindow& window, QTabWidget& tabs, Journal& journal, Dialogs& dialogs,
                 const Clock* clock) {
    // Function-local and static, so the default clock outlives any window.
    static const SystemClock systemClock;
    auto* bar = new PeriodBar(journal, dialogs, clock != nullptr ? *clock : systemClock);
    auto* day = new ClassDayView(journal, bar->today());
    auto* attention = new AttentionView(journal, bar->today());
    tabs.addTab(day, QStringLiteral("День класса"));
    tabs.addTab(attention, QStringLiteral("Требуют внимания"));
    // The pages start with the bar's today and follow each change of it.
    QObject::connect(bar, &PeriodBar::todayChanged, day, &ClassDayView::setToday);
    QObject::connect(bar, &PeriodBar::todayChanged, attention, &AttentionView::setToday);

    QToolBar* tools = window.addToolBar(QStringLiteral("Период"));
    tools->setObjectName(QStringLiteral("period"));
    tools->setMovable(false);
    tools->addWidget(bar);
}

} // namespace journal
