#pragma once
// The period bar above the window's pages and the pages «День класса» and
// «Требуют внимания», added to the journal's window in one call.

#include "Clock.h"

class Dialogs;
class QMainWindow;
class QTabWidget;

namespace journal {

class Journal;

// `clock`: the system's unless given; it must outlive the window.
void addDayPages(QMainWindow& window, QTabWidget& tabs, Journal& journal, Dialogs& dialogs,
                 const Clock* clock = nullptr);

} // namespace journal
