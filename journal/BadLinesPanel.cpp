#include "BadLinesPanel.h"

#include "ResultsFormat.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace journal {

QString excerptText(const QByteArray& bytes, NameEncoding encoding) {
    QString text = isUtf8(encoding) ? QString::fromUtf8(bytes)
                                    : results::decodeName(bytes.constData(),
                                                          static_cast<std::size_t>(bytes.size()));
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar(0x2423); // a visible blank stands for a control byte
    return text;
}

BadLinesPanel::BadLinesPanel(QWidget* parent)
    : QWidget(parent), summary_(new QLabel(this)), table_(new QTableWidget(this)) {
    summary_->setWordWrap(true);
    table_->setColumnCount(4);
    table_->setHorizontalHeaderLabels({QStringLiteral("Файл"), QStringLiteral("Строка"),
                                       QStringLiteral("Причина"), QStringLiteral("Начало строки")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
}

void BadLinesPanel::show(const RecordStore& store, const std::vector<Warning>& warnings) {
    QStringList notes;
    const std::int64_t total = store.badLineCount();
    const auto& listed = store.badLines();
    if (total == 0)
        notes << QStringLiteral("Нечитаемых строк нет.");
    else if (static_cast<std::size_t>(total) > listed.size())
        notes << QStringLiteral("Нечитаемых строк: %1, показаны первые %2.")
                     .arg(total)
                     .arg(listed.size());
    else
        notes << QStringLiteral("Нечитаемых строк: %1.").arg(total);
    std::vector<int> cutOff;
    for (int s = 0; s < store.sourceCount(); ++s) {
        const SourceInfo& source = store.source(s);
        if (source.unfinishedLine > 0)
            cutOff.push_back(s);
        if (isUtf8(source.encoding))
            notes << QStringLiteral("Файл «%1» прочитан в кодировке UTF-8.").arg(source.path);
        if (!source.refusal.isEmpty())
            notes << QStringLiteral("Файл «%1» не прочитан — %2.").arg(source.path, source.refusal);
        else if (source.missing && source.missingReason.isEmpty())
            notes << QStringLiteral("Файл «%1» пропал; его записи сохранены, он будет прочитан, "
                                    "когда появится снова.")
                         .arg(source.path);
        else if (source.missing)
            notes << QStringLiteral("Файл «%1» больше не читается: %2. Его записи сохранены, он "
                                    "будет прочитан, когда это снова станет возможно.")
                         .arg(source.path, source.missingReason);
    }
    if (!warnings.empty())
        notes << QStringLiteral("Предупреждений: %1 (строки прочитаны, но в них что-то не так).")
                     .arg(warnings.size());
    summary_->setText(notes.join(u'\n'));

    const int rows = static_cast<int>(listed.size() + cutOff.size() + warnings.size());
    problems_ = rows;
    table_->setRowCount(rows);
    int r = 0;
    auto put = [this, &r, &store](int sourceIndex, std::int64_t line, const QString& reason,
                                  const QString& excerpt) {
        const SourceInfo& source = store.source(sourceIndex);
        auto* file = new QTableWidgetItem(source.label);
        file->setToolTip(source.path);
        table_->setItem(r, 0, file);
        table_->setItem(r, 1, new QTableWidgetItem(line > 0 ? QString::number(line) : QString()));
        table_->setItem(r, 2, new QTableWidgetItem(reason));
        table_->setItem(r, 3, new QTableWidgetItem(excerpt));
        ++r;
    };
    for (const BadLine& bad : listed)
        put(bad.source, bad.line, bad.reason,
            excerptText(bad.excerpt, store.source(bad.source).encoding));
    for (const int s : cutOff) {
        const SourceInfo& source = store.source(s);
        put(s, source.unfinishedLine,
            QStringLiteral("последняя строка оборвана (запись не закончена)"),
            excerptText(source.unfinishedExcerpt, source.encoding));
    }
    for (const Warning& w : warnings)
        put(w.source, w.line, QStringLiteral("предупреждение: %1").arg(w.text), QString());
}

} // namespace journal
