#pragma once
// The lines that could not be read, file and line number with the reason and
// the line's first bytes, and how each file's names were decoded.

#include "ClassResults.h"
#include "RecordStore.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace journal {

class BadLinesPanel : public QWidget {
    Q_OBJECT
public:
    explicit BadLinesPanel(QWidget* parent = nullptr);
    // The unreadable lines and cut-off last lines first, then the warnings.
    void show(const RecordStore& store, const std::vector<Warning>& warnings = {});
    // Rows listed: unreadable lines, cut-off lines and warnings.
    int problemCount() const { return problems_; }

    QLabel* summary() const { return summary_; }
    QTableWidget* table() const { return table_; }

private:
    QLabel* summary_;
    QTableWidget* table_;
    int problems_ = 0;
};

// The excerpt as text: decoded as the file's names are, control bytes shown.
QString excerptText(const QByteArray& bytes, NameEncoding encoding);

} // namespace journal
