// "Результаты": the pupil's mark, the results window and res.txt.

#include "Dialogs.h"
#include "FRes.h"
#include "Form1.h"
#include "ResultsStore.h"
#include "ResultsTable.h"
#include "SingleWindow.h"

#include <QDir>
#include <QLocale>
#include <QPointer>

namespace mouse {

namespace {

const QString kTitle = QStringLiteral("Результаты");

} // namespace

void Form1::Res() {
    const results::PupilRecord pupil = run_.pupilRecord();

    // The table starts empty with a new window and keeps its rows while the
    // window stays open.
    if (ui::ensureWindow(FRes_, [] { return new FRes(); })) {
        resultsTable_ = std::make_shared<results::ResultsTable>();
        connect(FRes_, &QObject::destroyed, this, [this] { resultsTable_.reset(); });
    }
    const QString path = services_.results.resTxt();
    resultsTable_->putStored(results::readStoredTail(path));
    resultsTable_->putPupil(pupil, QLocale());

    FRes* window = FRes_;
    for (int i = 0; i < results::ResultsTable::kRows; ++i)
        window->showRow(i, resultsTable_->row(i));
    ui::present(window);

    const QString shownPath = QDir::toNativeSeparators(path);
    const QPointer<FRes> shown = window;
    appender_->append(path, results::recordLine(pupil),
                      [this, shown, shownPath](const results::AppendOutcome& saved) {
                          if (!saved.saved)
                              services_.dialogs.message(
                                  shown,
                                  QStringLiteral("Результат не сохранён в файле %1: %2.")
                                      .arg(shownPath, saved.error),
                                  kTitle, MsgButtons::Ok, MsgIcon::Exclamation);
                      });
}

} // namespace mouse
