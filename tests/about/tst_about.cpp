// The games' about window: both programs' texts and sizes, the links and the
// browser they share, one window at a time, centred at every loading.

#include "AboutVariant.h"
#include "AboutWindow.h"
#include "CaptionLabel.h"
#include "Contrast.h"
#include "Credits.h"
#include "DesktopBrowser.h"
#include "LinkStandIns.h"
#include "Picture.h"
#include "StandIns.h"
#include "TestApp.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {
const QString kFeedback = QStringLiteral(
    "Отзывы, свои предложения по созданию новых программ, а также заказы на пересылку "
    "бесплатных программ по электронной почте ( для пользователей ведомственных серверов ) "
    "присылайте на");

const credits::Addresses kAddresses = testAddresses();

// The program's state with every link given an address.
AboutState linked(credits::Addresses addresses = kAddresses) {
    AboutState state;
    state.addresses = std::move(addresses);
    return state;
}

QString caption(const AboutWindow* w, const char* name) {
    const auto* label = w->findChild<CaptionLabel*>(QLatin1String(name));
    return label != nullptr ? label->caption() : QStringLiteral("<missing>");
}

// Presses and releases the left button at the middle of a control, through the
// window, so the press goes to whatever lies on top there.
void clickOn(QWidget* window, QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint at = control->mapTo(window, control->rect().center());
    QTest::mouseClick(window->windowHandle(), button, {}, at);
}
// A launcher that starts nothing: it records what it was asked to start and
// reports the outcome the test chose.
class ScriptedLauncher final : public links::Launcher {
public:
    QStringList started;
    bool fails = false;
    void launch(const QString& program, const QStringList& arguments,
                std::function<void(bool)> done) override {
        started.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        done(fails);
    }
};
} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
    }

    void facetapTexts() {
        AboutState state = linked();
        CountingBrowsers browsers;
        ScriptedWorkArea workArea;
        AboutWindow w(facetapAbout(), {state, browsers, workArea});
        QCOMPARE(w.windowTitle(), QString::fromUtf8(credits::kAuthor));
        QCOMPARE(w.size(), QSize(432, 174));
        QCOMPARE(caption(&w, "Label1"),
                 QStringLiteral("Данная программа написана специально для начальной школы. "
                                "Исходная программа , написанная для старшеклассников, оказалась "
                                "слишком трудна в освоении малышами."));
        QCOMPARE(caption(&w, "Label2"),
                 QStringLiteral("Программа проста в управлении. Необходимо щёлкать левой кнопкой "
                                "на появляющуюся мордочку."));
        QCOMPARE(caption(&w, "Label3"), QStringLiteral("Исходная программа"));
        QCOMPARE(w.Label3->toolTip(), QStringLiteral(" Перейти к просмотру "));
        QCOMPARE(caption(&w, "Label4"), QStringLiteral("Сайт автора "));
        QCOMPARE(caption(&w, "Label5"), kFeedback);
        QCOMPARE(caption(&w, "Label6"), QStringLiteral("mysh.example"));
        QCOMPARE(w.Label6->toolTip(),
                 QStringLiteral("  Документация для школ, бесплатные компьютерные программы для "
                                "школ и не только ... "));
        QCOMPARE(caption(&w, "Label7"), kAddresses.email);
        QCOMPARE(w.Label7->toolTip(), QStringLiteral(" Только без мата !!! "));
        QCOMPARE(w.Picture2->toolTip(), QString::fromUtf8(credits::kMessengerToolTip));
        QCOMPARE(w.Picture2->geometry(), QRect(8, 6, 121, 160));
    }

    void pathtraceTexts() {
        AboutState state = linked();
        CountingBrowsers browsers;
        ScriptedWorkArea workArea;
        AboutWindow w(pathtraceAbout(), {state, browsers, workArea});
        QCOMPARE(w.windowTitle(), QString::fromUtf8(credits::kAuthor));
        QCOMPARE(w.size(), QSize(451, 214));
        QCOMPARE(
            caption(&w, "Label1"),
            QStringLiteral("Программа тренировки точности перемещения мышки для начальной школы."));
        QCOMPARE(caption(&w, "Label2"),
                 QStringLiteral("Данная программа написана специально для начального обучения.  "
                                "Как известно, довольно трудно привыкнуть к управлению мышки. "
                                "Особенно, к необходимости точности перемещения указателя мышки "
                                "по \"главному меню\" Window.\r\nЭта программа приучит к "
                                "аккуратному и точному перемещению указателя мышки по экрану."));
        QCOMPARE(caption(&w, "Label4"), QStringLiteral("Другие мои программы находятся на сайте"));
        QCOMPARE(caption(&w, "Label5"), kFeedback);
        QCOMPARE(caption(&w, "Label6"), QStringLiteral("mysh.example"));
        QCOMPARE(caption(&w, "Label7"), kAddresses.email);
        QCOMPARE(w.Label7->toolTip(), QStringLiteral(" Только без мата !!! "));
        QCOMPARE(w.Picture2->geometry(), QRect(8, 14, 121, 160));
        // No link over the paragraph: pathtrace's window has no Label3.
        QVERIFY(w.Label3 == nullptr);
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("Label3")) == nullptr);
    }

    void linksLieInsideTheWindow_data() {
        QTest::addColumn<bool>("facetap");
        QTest::newRow("facetap") << true;
        QTest::newRow("pathtrace") << false;
    }
    void linksLieInsideTheWindow() {
        QFETCH(bool, facetap);
        AboutState state = linked();
        CountingBrowsers browsers;
        ScriptedWorkArea workArea;
        AboutWindow w(facetap ? facetapAbout() : pathtraceAbout(), {state, browsers, workArea});
        const QRect client = w.rect();
        for (CaptionLabel* link : {w.Label6, w.Label7}) {
            QVERIFY2(client.contains(link->geometry()), qPrintable(link->objectName()));
            // The whole address is readable.
            QVERIFY(link->width() >= link->fontMetrics().horizontalAdvance(link->text()));
        }
        // The e-mail address, on its own line if need be, hides nothing.
        QVERIFY(!w.Label7->geometry().intersects(w.Label4->geometry()));
        QVERIFY(!w.Label7->geometry().intersects(w.Label6->geometry()));
        QVERIFY(!w.Label4->geometry().intersects(w.Label6->geometry()));
        if (facetap) {
            // Label3 covers words of the paragraph, inside it, and shows them all.
            QVERIFY(w.Label1->geometry().contains(w.Label3->geometry()));
            QVERIFY(w.Label3->width() >=
                    w.Label3->fontMetrics().horizontalAdvance(w.Label3->text()));
        }
    }

    void eachLinkOpensItsAddress_data() {
        QTest::addColumn<bool>("facetap");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        QTest::newRow("facetap Picture2") << true << "Picture2" << kAddresses.messenger;
        QTest::newRow("facetap Label3") << true << "Label3" << kAddresses.earlierProgram;
        QTest::newRow("facetap Label6") << true << "Label6" << kAddresses.site;
        QTest::newRow("facetap Label7") << true << "Label7" << kAddresses.mailAddress();
        QTest::newRow("pathtrace Picture2") << false << "Picture2" << kAddresses.messenger;
        QTest::newRow("pathtrace Label6") << false << "Label6" << kAddresses.site;
        QTest::newRow("pathtrace Label7") << false << "Label7" << kAddresses.mailAddress();
    }
    void eachLinkOpensItsAddress() {
        QFETCH(bool, facetap);
        QFETCH(QString, control);
        QFETCH(QString, address);
        AboutState state = linked();
        CountingBrowsers browsers;
        ScriptedWorkArea workArea;
        QPointer<AboutWindow> window;
        AboutWindow* w = AboutWindow::showOnce(window, facetap ? facetapAbout() : pathtraceAbout(),
                                               {state, browsers, workArea});
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* link = w->findChild<QWidget*>(control);
        QVERIFY(link != nullptr);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        // Routed through the window: the link must be what lies on top there.
        clickOn(w, link);
        QCOMPARE(browsers.opened, QStringList{address});
        // The same link again opens one more window; still only one browser.
        clickOn(w, link);
        QCOMPARE(browsers.opened, (QStringList{address, address}));
        QCOMPARE(browsers.created, 1);
        // Right-button clicks and the plain text are no links.
        clickOn(w, link, Qt::RightButton);
        clickOn(w, w->Label5);
        QCOMPARE(browsers.opened.size(), 2);
    }

    // An address the build was not given is no link: the control keeps its
    // caption or picture and its place, with no hand cursor, no tip, and a
    // click on it opens nothing.
    void addressesNotGivenMakeNoLinks_data() {
        QTest::addColumn<bool>("facetap");
        QTest::addColumn<bool>("release"); // site and e-mail given, the optional two not
        QTest::newRow("facetap, release") << true << true;
        QTest::newRow("facetap, nothing given") << true << false;
        QTest::newRow("pathtrace, release") << false << true;
        QTest::newRow("pathtrace, nothing given") << false << false;
    }
    void addressesNotGivenMakeNoLinks() {
        QFETCH(bool, facetap);
        QFETCH(bool, release);
        credits::Addresses given;
        if (release) {
            given.site = kAddresses.site;
            given.email = kAddresses.email;
        }
        AboutState full = linked();
        AboutState state = linked(given);
        CountingBrowsers browsers;
        ScriptedWorkArea workArea;
        const AboutVariant variant = facetap ? facetapAbout() : pathtraceAbout();
        AboutWindow reference(variant, {full, browsers, workArea});
        QPointer<AboutWindow> window;
        AboutWindow* w = AboutWindow::showOnce(window, variant, {state, browsers, workArea});
        QVERIFY(QTest::qWaitForWindowExposed(w));

        QList<QWidget*> dead{w->Picture2};
        if (facetap)
            dead.append(w->Label3);
        if (!release)
            dead << w->Label6 << w->Label7;
        for (QWidget* control : dead) {
            const QByteArray name = control->objectName().toUtf8();
            QVERIFY2(!control->testAttribute(Qt::WA_SetCursor), name.constData());
            QVERIFY2(control->toolTip().isEmpty(), name.constData());
            clickOn(w, control);
        }
        QCOMPARE(browsers.opened, QStringList());
        QCOMPARE(browsers.created, 0);
        // Nothing moves, and what is shown stays.
        QCOMPARE(w->Picture2->geometry(), reference.Picture2->geometry());
        QCOMPARE(w->Picture2->picturePath(), reference.Picture2->picturePath());
        if (facetap) {
            QCOMPARE(w->Label3->geometry(), reference.Label3->geometry());
            QCOMPARE(caption(w, "Label3"), QStringLiteral("Исходная программа"));
        }
        if (release) {
            QCOMPARE(w->Label6->geometry(), reference.Label6->geometry());
            QCOMPARE(w->Label7->geometry(), reference.Label7->geometry());
            clickOn(w, w->Label6);
            clickOn(w, w->Label7);
            QCOMPARE(browsers.opened, (QStringList{given.site, given.mailAddress()}));
        } else {
            QCOMPARE(caption(w, "Label6"), QString());
            QCOMPARE(caption(w, "Label7"), QString());
        }
    }

    void siteCaptionDropsSchemeAndSlash_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("caption");
        QTest::newRow("host") << "https://mysh.example/"
                              << "mysh.example";
        QTest::newRow("path") << "http://school.example/mouse/"
                              << "school.example/mouse";
        QTest::newRow("none") << ""
                              << "";
    }
    void siteCaptionDropsSchemeAndSlash() {
        QFETCH(QString, site);
        QFETCH(QString, caption);
        credits::Addresses addresses;
        addresses.site = site;
        QCOMPARE(addresses.siteCaption(), caption);
        QCOMPARE(addresses.mailAddress(), QString());
    }

    void browserOutlivesTheWindow() {
        AboutState state = linked();
        CountingBrowsers browsers;
        ScriptedWorkArea workArea;
        QPointer<AboutWindow> window;
        AboutWindow::showOnce(window, facetapAbout(), {state, browsers, workArea});
        QVERIFY(state.Browser == nullptr); // nothing is made before the first click
        clickOn(window, window->Label6);
        QCOMPARE(browsers.created, 1);
        QVERIFY(window->close());
        // Not QTRY_VERIFY: with Qt 6.8 it narrows a long to an int (-Wconversion).
        QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }));
        AboutWindow::showOnce(window, facetapAbout(), {state, browsers, workArea});
        QVERIFY(QTest::qWaitForWindowExposed(window));
        clickOn(window, window->Label7);
        clickOn(window, window->Picture2);
        QCOMPARE(browsers.created, 1);
        QCOMPARE(browsers.opened,
                 (QStringList{kAddresses.site, kAddresses.mailAddress(), kAddresses.messenger}));
    }

    void oneWindowCentredAtEveryLoading() {
        AboutState state = linked();
        CountingBrowsers browsers;
        ScriptedWorkArea workArea;
        workArea.area = QRect(0, 0, 1280, 1024);
        QPointer<AboutWindow> window;
        // 451 × 214 inside its frame: 453 × 235 outside, centred on the work area.
        const QPoint centred(413, 394);
        AboutWindow* first =
            AboutWindow::showOnce(window, pathtraceAbout(), {state, browsers, workArea});
        QVERIFY(QTest::qWaitForWindowExposed(first));
        // The frame becomes known after the window is shown: it is centred again.
        workArea.frame = QMargins(1, 20, 1, 1);
        QMoveEvent framed(first->pos(), first->pos());
        QCoreApplication::sendEvent(first, &framed);
        QCoreApplication::processEvents();
        QCOMPARE(first->pos(), centred);
        first->move(5, 5);
        QCoreApplication::processEvents();
        // Showing again while it is loaded brings up the same window, where it is.
        QCOMPARE(AboutWindow::showOnce(window, pathtraceAbout(), {state, browsers, workArea}),
                 first);
        QCOMPARE(first->pos(), QPoint(5, 5));
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += qobject_cast<AboutWindow*>(w) != nullptr ? 1 : 0;
        QCOMPARE(shown, 1);
        // Closed and shown again: loaded anew, centred again.
        AboutWindow::unload(window);
        QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }));
        AboutWindow* second =
            AboutWindow::showOnce(window, pathtraceAbout(), {state, browsers, workArea});
        QVERIFY(QTest::qWaitForWindowExposed(second));
        QCOMPARE(second->pos(), centred);
        QVERIFY(!(second->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(second->windowFlags() & Qt::WindowMaximizeButtonHint));
        // On a work area smaller than the window its title bar stays on the screen.
        AboutWindow::unload(window);
        QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }));
        workArea.area = QRect(0, 40, 400, 200);
        AboutWindow* third =
            AboutWindow::showOnce(window, pathtraceAbout(), {state, browsers, workArea});
        QCOMPARE(third->pos(), QPoint(0, 40));
    }

    // The opener for each kind of address, and what the user is told when it
    // fails: the same text as when there is no opener at all, in a box that
    // lets the game go on.
    void openerFailureIsTold_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("told"); // what the text must hold; empty: nothing shown
        const QString site = QStringLiteral("https://mysh.example/");
        const QString mail = QStringLiteral("mailto:team@mysh.example");
        QTest::newRow("page opened") << site << "xdg-open" << false << QString();
        QTest::newRow("page failed") << site << "xdg-open" << true << site;
        QTest::newRow("letter opened") << mail << "xdg-email" << false << QString();
        QTest::newRow("letter failed") << mail << "xdg-email" << true << "team@mysh.example";
    }
    void openerFailureIsTold() {
        QFETCH(QString, address);
        QFETCH(QString, opener);
        QFETCH(bool, failed);
        QFETCH(QString, told);
        ScriptedDialogs dialogs;
        ScriptedLauncher launcher;
        launcher.fails = failed;
        links::DesktopBrowserFactory factory(dialogs, &launcher);
        std::unique_ptr<links::Browser> browser;
        links::OpenLink(address, browser, factory);
        QCOMPARE(launcher.started, (QStringList{opener + QLatin1Char(' ') + address}));
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(dialogs.notices.size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty()) {
            QCOMPARE(dialogs.notices[0].text, links::openFailedText(address));
            QVERIFY(dialogs.notices[0].text.endsWith(told));
            QCOMPARE(dialogs.notices[0].title, links::kOpenFailedTitle);
            QCOMPARE(dialogs.notices[0].icon, MsgIcon::Exclamation);
        }
    }

    // The real launcher tells a program that could not start, or that ended
    // with an error, from one that ran well.
    void processLauncherReportsFailures_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("failed");
        QTest::newRow("ran well") << "sh" << QStringList{u"-c"_s, u"exit 0"_s} << false;
        QTest::newRow("gave up") << "sh" << QStringList{u"-c"_s, u"exit 3"_s} << true;
        QTest::newRow("missing") << "/nonexistent/xdg-open" << QStringList{} << true;
    }
    void processLauncherReportsFailures() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, failed);
        links::ProcessLauncher launcher;
        int reports = 0;
        bool reported = false;
        launcher.launch(program, arguments, [&](bool f) {
            ++reports;
            reported = f;
        });
        QVERIFY(QTest::qWaitFor([&] { return reports > 0; }));
        QCOMPARE(reports, 1);
        QCOMPARE(reported, failed);
    }

    // Under a dark desktop theme the card keeps its own light face: black
    // text and blue links stay readable on it.
    void readableUnderADarkTheme_data() {
        QTest::addColumn<bool>("facetap");
        QTest::newRow("facetap") << true;
        QTest::newRow("pathtrace") << false;
    }
    void readableUnderADarkTheme() {
        QFETCH(bool, facetap);
        contrast::DarkTheme dark;
        AboutState state = linked();
        CountingBrowsers browsers;
        ScriptedWorkArea workArea;
        AboutWindow w(facetap ? facetapAbout() : pathtraceAbout(), {state, browsers, workArea});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (CaptionLabel* label : w.findChildren<CaptionLabel*>()) {
            if (label == w.Picture2)
                continue;
            const double ratio = contrast::textContrast(shown.copy(label->geometry()));
            QVERIFY2(ratio >= 4.5,
                     qPrintable(label->objectName() + QLatin1Char(' ') + QString::number(ratio)));
        }
    }
};

MOUSE_TEST_MAIN(TestAbout)
#include "tst_about.moc"
