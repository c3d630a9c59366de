// Under a dark desktop theme every text of the trainer's windows stays
// legible: measured on the rendered pixels of each control that shows text,
// at least 4.5:1 against its background (3:1 for text of 18 pt or more).

#include "CaptionLabel.h"
#include "Contrast.h"
#include "DD.h"
#include "FRes.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "Form4.h"
#include "Picture.h"
#include "StandIns.h"
#include "TestApp.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <memory>

using namespace mouse;

namespace {

// Controls that show text, as the pupil sees them now.
QList<QWidget*> textControls(QWidget* window) {
    // Keeps a visible descendant when it is a CaptionLabel with a non-empty caption or a button
    // with non-empty text; a Picture is skipped even when it also casts as a CaptionLabel.
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisible is false when the widget or any ancestor is hidden, so controls on pages not
        // shown now are left out.
        if (!w->isVisible())
            continue;
        const auto* label = qobject_cast<CaptionLabel*>(w);
        const auto* button = qobject_cast<QAbstractButton*>(w);
        if ((label && !qobject_cast<Picture*>(w) && !label->caption().isEmpty()) ||
            (button && !button->text().isEmpty()))
            found.append(w);
    }
    return found;
}

void checkLegible(QWidget* window) {
    const QList<QWidget*> controls = textControls(window);
    // An empty list fails here, so a window whose text controls were all missed cannot pass
    // without measuring anything; the title names the window.
    QVERIFY2(!controls.isEmpty(), qPrintable(window->windowTitle()));
    for (QWidget* w : controls) {
        // For a 20 pt caption the bar is 3.0, and for 12 pt it is 4.5. A font sized in pixels
        // reports a point size of -1, so it gets 4.5.
        const double needed = w->font().pointSizeF() >= 18 ? 3.0 : 4.5;
        const double measured = contrast::textContrast(w);
        // On failure the message gives the object name and the ratio to two decimals, for example
        // "lblBox: 3.87:1".
        QVERIFY2(
            measured >= needed,
            qPrintable(QStringLiteral("%1: %2:1").arg(w->objectName()).arg(measured, 0, 'f', 2)));
    }
}

} // namespace

class TestDark : public QObject {
    Q_OBJECT

    std::unique_ptr<contrast::DarkTheme> theme_;
    // Fields are rebuilt in init for each test function, except folder_, which is one results
    // folder for the whole object.
    ScriptedDialogs dialogs_;
    ScriptedRandom random_;
    FixedClock clock_;
    QTemporaryDir folder_; // the results folder
    std::unique_ptr<PupilSession> session_;
    std::unique_ptr<Form1> form_;

    // Scans the surface on a 7-pixel grid, from its bottom row upward and left to right, and
    // clicks the first point no child covers. If there is none, nothing is clicked.
    void pressWindow(Qt::MouseButton button) {
        QWidget* surface = form_->surface();
        for (int y = surface->height() - 5; y > 0; y -= 7)
            for (int x = 5; x < surface->width(); x += 7)
                if (surface->childAt(x, y) == nullptr) {
                    const QPoint p = surface->mapTo(form_.get(), QPoint(x, y));
                    // The point is mapped into the form's coordinates because the click goes to
                    // the form's native window.
                    QTest::mouseClick(form_->windowHandle(), button, {}, p);
                    return;
                }
    }

private slots:
    void init() {
        // The dark theme is built before the form, so the form is shown under it.
        theme_ = std::make_unique<contrast::DarkTheme>();
        dialogs_ = ScriptedDialogs();
        // Queued as the answer to the first input dialog the session or load asks.
        dialogs_.inputAnswers.enqueue(QStringLiteral("Маша"));
        session_ = std::make_unique<PupilSession>(
            testSession(folder_.path(), QStringLiteral("mouse")), dialogs_, clock_);
        form_ = std::make_unique<Form1>(TrainerServices{dialogs_, random_, clock_, *session_});
        form_->load();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        // The form goes before the session it was given. Posted deferred deletes are then flushed
        // so that closed side windows are gone before the theme is removed.
        form_.reset();
        session_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        theme_.reset();
    }

    // Each row names a page and the Tasks() string the run must show on it.
    void mainWindowPages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tasks");
        const std::pair<const char*, const char*> pages[] = {
            {"intro", "D"},      {"left 1", "L"},
            {"left 2", "L2"},    {"right 2", "R2"},
            {"double 1", "Dbl"}, {"double 2", "Dbl2"},
            {"drag", "Mov"},     {"drag, after a drop", "Mov"}};
        for (auto [page, tasks] : pages)
            QTest::newRow(page) << QString::fromLatin1(page) << QString::fromLatin1(tasks);
    }
    void mainWindowPages() {
        QFETCH(QString, page);
        const Form1::Controls& ui = form_->ui();
        if (page.startsWith(QLatin1String("left"))) {
            ui.mnuLeft->trigger();
            // "left 1" only opens the task; "left 2" also clicks the free surface to move to the
            // next page.
            if (page.endsWith(QLatin1Char('2')))
                pressWindow(Qt::LeftButton);
        } else if (page == QLatin1String("right 2")) {
            ui.mnuRight->trigger();
            pressWindow(Qt::RightButton);
        } else if (page.startsWith(QLatin1String("double"))) {
            ui.mnuDouble->trigger();
            if (page.endsWith(QLatin1Char('2')))
                QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {},
                                   form_->surface()->mapTo(form_.get(), QPoint(700, 500)));
        } else if (page.startsWith(QLatin1String("drag"))) {
            ui.mnuMove->trigger();
            // Only "drag, after a drop" ends in "drop"; plain "drag" stops at the opened task.
            if (page.endsWith(QLatin1String("drop"))) {
                QMimeData mime;
                mime.setData(QLatin1String(kControlMimeType), "picMouse");
                QVERIFY(ui.lblBox->drop(ui.picMouse, &mime, QPoint(5, 5)));
                // Runs the drop's queued handler before the page is measured.
                QCoreApplication::processEvents();
            }
        }
        // Checks that the intended page was reached before its text is judged.
        QTEST(form_->run().Tasks(), "tasks");
        checkLegible(form_.get());
    }

    void sideWindows() {
        const Form1::Controls& ui = form_->ui();
        ui.mnuCatch->trigger();
        ui.mnuChoose->trigger();
        ui.mnuRules->trigger();
        ui.mnuAut->trigger();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Skips the main window, hidden windows and open menus, so only the four side windows
            // opened above are checked.
            if (w == form_.get() || !w->isVisible() || qobject_cast<QMenu*>(w))
                continue;
            QVERIFY(QTest::qWaitForWindowExposed(w));
            if (auto* game = qobject_cast<Form4*>(w)) {
                // The victory word, before its colours start to change.
                for (int hit = 0; hit < 5; ++hit)
                    QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {},
                                      game->pic()->mapTo(game, game->pic()->rect().center()));
                // The five clicks must have brought up the success label.
                QVERIFY(game->lblSuccess()->isVisible());
            }
            checkLegible(w);
        }
    }

    void resultsWindow() {
        form_->ui().mnuRes->trigger();
        FRes* results = nullptr;
        // If several results windows exist, the last one listed is checked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<FRes*>(w))
                results = r;
        // A null result fails before any wait is attempted.
        QVERIFY(results && QTest::qWaitForWindowExposed(results));
        checkLegible(results);
    }
};

MOUSE_TEST_MAIN(TestDark)
#include "tst_dark.moc"
