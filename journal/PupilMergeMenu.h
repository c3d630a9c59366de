#pragma once
// The pupils' table's menu for names: a name not on the class list merged
// into a listed pupil, and such a merge undone. The merges are kept in the
// class folder's names.txt, which is read again with class.txt whenever
// another class folder is open.

#include "NameMerges.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class Dialogs;
class QMenu;
class QPoint;

namespace journal {

class Journal;
class PupilView;

inline const QString kMergeText = QStringLiteral("Объединить с учеником…");
inline const QString kUnmergeText = QStringLiteral("Отменить объединение");

class PupilMergeMenu : public QObject {
    Q_OBJECT
public:
    PupilMergeMenu(PupilView& view, Journal& journal, Dialogs& dialogs,
                   std::function<QString()> classFolder, QObject* parent = nullptr);

    // Asks for one of `items`; its index, or -1 when none was chosen. A list
    // dialog unless set to another.
    std::function<int(QWidget* parent, const QString& label, const QStringList& items)> choose;

    // The menu for the table's `row`, or nullptr when it has nothing for it.
    // The caller owns it. Its actions act on the row's pupil, wherever the
    // row is by then.
    QMenu* menuFor(int row);
    // Merges the row's pupil into a listed pupil the teacher chooses.
    bool merge(int row);
    // Undoes a merge into the row's pupil (the teacher chooses which of several).
    bool unmerge(int row);
    // Reads the class folder's class.txt and names.txt again.
    void reload();

signals:
    // The names' pupils changed: the class list was read or a merge made or undone.
    void pupilsChanged();

private:
    bool mergePupil(std::uint32_t pupil);
    bool unmergePupil(std::uint32_t pupil);
    void journal_Changed();
    void table_ContextMenu(const QPoint& at);
    bool writeAndApply(std::vector<NameMerge> merges);

    PupilView& view_;
    Journal& journal_;
    Dialogs& dialogs_;
    std::function<QString()> classFolder_;
    QString loaded_; // the class folder whose names are applied
};

} // namespace journal
