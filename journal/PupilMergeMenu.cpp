/*
 * Lets the teacher join a pupil not in the class list to a listed one, or split such a join, from
 * the pupil table's context menu. Each change builds a new list of NameMerge lines, writes it with
 * writeMerges, and only then sets it on the NameTable, regroups the journal's pupils and refreshes
 * the table. When the journal changes and classFolder_ gives another folder, the list and merges
 * are loaded from it, or cleared when it is empty.
 */
#include "PupilMergeMenu.h"

#include "Dialogs.h"
#include "Journal.h"
#include "NameMerges.h"
#include "PupilView.h"

#include <QInputDialog>
#include <QMenu>
#include <QTableView>

namespace journal {

namespace {

const QString kTitle = QStringLiteral("Ученики");

} // namespace

PupilMergeMenu::PupilMergeMenu(PupilView& view, Journal& journal, Dialogs& dialogs,
                               std::function<QString()> classFolder, QObject* parent)
    : QObject(parent), view_(view), journal_(journal), dialogs_(dialogs),
      classFolder_(std::move(classFolder)) {
    // Returns the picked item's index, or -1 on cancel; the list is not editable, so the text is
    // one of `items`.
    choose = [](QWidget* owner, const QString& label, const QStringList& items) {
        bool ok = false;
        const QString item = QInputDialog::getItem(owner, kTitle, label, items, 0, false, &ok);
        return ok ? static_cast<int>(items.indexOf(item)) : -1;
    };
    view_.table()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_.table(), &QWidget::customContextMenuRequested, this,
            &PupilMergeMenu::table_ContextMenu);
    connect(&journal_, &Journal::changed, this, &PupilMergeMenu::journal_Changed);
    journal_Changed();
}

void PupilMergeMenu::journal_Changed() {
    // Only a change of folder reloads; the same folder is not read again.
    if (classFolder_() != loaded_)
        reload();
}

void PupilMergeMenu::reload() {
    loaded_ = classFolder_();
    NameTable& names = journal_.store().names();
    // With no folder both are cleared, so every name is a pupil of its own again.
    if (loaded_.isEmpty()) {
        names.setClassList({});
        names.setMerges({});
    } else {
        const QString notes = loadClassNames(names, loaded_);
        if (!notes.isEmpty())
            dialogs_.notify(&view_, notes, kTitle, MsgIcon::Exclamation);
    }
    // Regrouping follows the NameTable change and comes before the refresh, so the table shows the
    // new grouping.
    journal_.regroupPupils();
    view_.model().refresh();
    emit pupilsChanged();
}

// No menu without a folder, a class list or a valid row; an unlisted pupil can be merged, a listed
// one with merged names split, any other gets nothing.
QMenu* PupilMergeMenu::menuFor(int row) {
    PupilTableModel& model = view_.model();
    if (row < 0 || row >= model.rowCount() || classFolder_().isEmpty())
        return nullptr;
    const NameTable& names = journal_.store().names();
    const std::uint32_t pupil = model.pupilId(row);
    if (!names.hasClassList())
        return nullptr;
    auto* menu = new QMenu(view_.table());
    if (!names.isListed(pupil))
        menu->addAction(kMergeText, this, [this, pupil] { mergePupil(pupil); });
    else if (!names.mergedNames(pupil).isEmpty())
        menu->addAction(kUnmergeText, this, [this, pupil] { unmergePupil(pupil); });
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void PupilMergeMenu::table_ContextMenu(const QPoint& at) {
    QTableView* table = view_.table();
    const QModelIndex index = table->indexAt(at);
    if (!index.isValid())
        return;
    QMenu* menu = menuFor(index.row());
    if (menu == nullptr)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(table->viewport()->mapToGlobal(at));
}

bool PupilMergeMenu::merge(int row) {
    PupilTableModel& model = view_.model();
    return row >= 0 && row < model.rowCount() && mergePupil(model.pupilId(row));
}

bool PupilMergeMenu::unmerge(int row) {
    PupilTableModel& model = view_.model();
    return row >= 0 && row < model.rowCount() && unmergePupil(model.pupilId(row));
}

bool PupilMergeMenu::mergePupil(std::uint32_t pupil) {
    const NameTable& names = journal_.store().names();
    // Nameless and listed pupils cannot be merged; the new line goes after the existing ones.
    if (!names.hasClassList() || names.isListed(pupil) || names.pupilName(pupil).isEmpty())
        return false;
    QStringList listed;
    for (const std::uint32_t p : names.listedPupils())
        listed << names.pupilName(p);
    const QString written = names.pupilName(pupil);
    const int chosen =
        choose(view_.table(),
               QStringLiteral("С кем из списка класса объединить «%1»?").arg(written), listed);
    if (chosen < 0 || chosen >= listed.size())
        return false;
    std::vector<NameMerge> merges = names.merges();
    merges.push_back({written, listed[chosen]});
    return writeAndApply(std::move(merges));
}

bool PupilMergeMenu::unmergePupil(std::uint32_t pupil) {
    const NameTable& names = journal_.store().names();
    const QStringList merged = names.mergedNames(pupil);
    if (merged.isEmpty())
        return false;
    int chosen = 0;
    if (merged.size() > 1) {
        chosen = choose(view_.table(),
                        QStringLiteral("Какое имя отделить от «%1»?").arg(names.pupilName(pupil)),
                        merged);
        if (chosen < 0 || chosen >= merged.size())
            return false;
    }
    // Every line that merges this name into this pupil goes.
    const QString written = NameTable::key(merged[chosen]);
    std::vector<NameMerge> merges;
    for (const NameMerge& m : names.merges())
        if (NameTable::key(m.written) != written || names.findPupil(m.listed) != pupil)
            merges.push_back(m);
    return writeAndApply(std::move(merges));
}

bool PupilMergeMenu::writeAndApply(std::vector<NameMerge> merges) {
    if (loaded_.isEmpty())
        return false;
    // The file is written first; if that fails nothing changes in memory, so memory and the file
    // agree.
    const QString failed = writeMerges(loaded_, merges);
    if (!failed.isEmpty()) {
        dialogs_.message(view_.table(), failed, kTitle, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    journal_.store().names().setMerges(std::move(merges));
    journal_.regroupPupils();
    view_.model().refresh();
    emit pupilsChanged();
    return true;
}

} // namespace journal
