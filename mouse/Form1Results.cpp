// "Результаты": the pupil's mark, the results window and res.txt.

#include "ClassroomLock.h"
#include "Dialogs.h"
#include "FRes.h"
#include "Form1.h"
#include "Form1Texts.h"
#include "PupilSession.h"
#include "ResultsStore.h"
#include "ResultsTable.h"
#include "SingleWindow.h"

#include <QDir>
#include <QLocale>
#include <QPointer>

namespace mouse {

void Form1::Res() {
    const results::PupilRecord pupil = run_.pupilRecord();

    // The table starts empty with a new window and keeps its rows while the
    // window stays open.
    if (ui::ensureWindow(FRes_, [] { return new FRes(); })) {
        resultsTable_ = std::make_shared<results::ResultsTable>();
        connect(FRes_, &QObject::destroyed, this, [this] { resultsTable_.reset(); });
        if (lock_)
            lock_->keepAbove(FRes_);
    }
    const QString path = session().files().resTxt();
    resultsTable_->putStored(results::readStoredTail(path));
    resultsTable_->putPupil(pupil, QLocale());

    FRes* window = FRes_;
    for (int i = 0; i < results::ResultsTable::kRows; ++i)
        window->showRow(i, resultsTable_->row(i));
    ui::present(window);

    const QString shownPath = QDir::toNativeSeparators(path);
    const QPointer<FRes> shown = window;
    // The appender belongs to the session and may answer after this window
    // is gone: the answer needs only the dialogs and the results window.
    Dialogs& dialogs = services_.dialogs;
    appender().append(path, results::recordLine(pupil),
                      [&dialogs, shown, shownPath](const results::AppendOutcome& saved) {
                          if (!saved.saved)
                              dialogs.message(
                                  shown,
                                  QStringLiteral("Результат не сохранён в файле %1: %2.")
                                      .arg(shownPath, saved.error),
                                  texts::kResultsTitle, MsgButtons::Ok, MsgIcon::Exclamation);
                      });
    // The line that goes with the record, naming the pupil as the record
    // does, so that the two can be told to belong together.
    results::Activity activity;
    activity.activity = QStringLiteral("mark");
    activity.mark = QString::fromLatin1(results::formatTotal(pupil.total));
    activity.pupil = results::recordedName(pupil.name);
    session().write(activity);
    // The results screen is where a class record line that could not be
    // saved is told, once in a pupil's run.
    session().tellFailure(shown, texts::kResultsTitle);
}

} // namespace mouse
