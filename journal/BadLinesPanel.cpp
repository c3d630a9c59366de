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

void BadLinesPanel::show(const RecordStore& store) {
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
    for (int s = 0; s < store.sourceCount(); ++s) {
        const SourceInfo& source = store.source(s);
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
    summary_->setText(notes.join(u'\n'));

    table_->setRowCount(static_cast<int>(listed.size()));
    for (int r = 0; r < static_cast<int>(listed.size()); ++r) {
        const BadLine& bad = listed[static_cast<std::size_t>(r)];
        const SourceInfo& source = store.source(bad.source);
        auto* file = new QTableWidgetItem(source.label);
        file->setToolTip(source.path);
        table_->setItem(r, 0, file);
        table_->setItem(r, 1, new QTableWidgetItem(QString::number(bad.line)));
        table_->setItem(r, 2, new QTableWidgetItem(bad.reason));
        table_->setItem(r, 3, new QTableWidgetItem(excerptText(bad.excerpt, source.encoding)));
    }
}

} // namespace journal
