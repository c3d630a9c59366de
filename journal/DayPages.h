#pragma once
// The period bar above the window's pages and the pages «День класса» and
// «Требуют внимания», added to the journal's window in one call.

#include "PeriodBar.h"

class Dialogs;
class QMainWindow;
class QTabWidget;

namespace journal {

class Journal;

void addDayPages(QMainWindow& window, QTabWidget& tabs, Journal& journal, Dialogs& dialogs,
                 TodayClock today = systemToday());

} // namespace journal
