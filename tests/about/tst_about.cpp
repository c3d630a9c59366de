// The games' about window: both programs' texts and sizes, the links and the
// browser they share, one window at a time, centred at every loading.

#include "AboutVariant.h"
#include "CaptionLabel.h"
#include "Credits.h"
#include "DesktopBrowser.h"
#include "LinkStandIns.h"
#include "Picture.h"
#include "StandIns.h"
#include "TestApp.h"
#include "about.h"

#include <QScreen>

namespace {
const QString kFeedback = QStringLiteral(
    "Отзывы, свои предложения по созданию новых программ, а также заказы на пересылку "
    "бесплатных программ по электронной почте ( для пользователей ведомственных серверов ) "
    "присылайте на");

QString caption(const about* w, const char* name) {
    const auto* label = w->findChild<CaptionLabel*>(QLatin1String(name));
    return label != nullptr ? label->caption() : QStringLiteral("<missing>");
}

// Presses and releases the left button at the middle of a control, through the
// window, so the press goes to whatever lies on top there.
void clickOn(QWidget* window, QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint at = control->mapTo(window, control->rect().center());
    QTest::mouseClick(window->windowHandle(), button, {}, at);
}
} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
    }

    void facetapTexts() {
        AboutState state;
        CountingBrowsers browsers;
        about w(facetapAbout(), state, browsers);
        QCOMPARE(w.windowTitle(), credits::kAuthorName);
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
        QCOMPARE(caption(&w, "Label6"), credits::kSiteCaption);
        QCOMPARE(w.Label6->toolTip(),
                 QStringLiteral("  Документация для школ, бесплатные компьютерные программы для "
                                "школ и не только ... "));
        QCOMPARE(caption(&w, "Label7"), credits::kEmail);
        QCOMPARE(w.Label7->toolTip(), QStringLiteral(" Только без мата !!! "));
        QCOMPARE(w.Picture2->toolTip(), credits::kMessengerToolTip);
        QCOMPARE(w.Picture2->geometry(), QRect(8, 6, 121, 160));
    }

    void pathtraceTexts() {
        AboutState state;
        CountingBrowsers browsers;
        about w(pathtraceAbout(), state, browsers);
        QCOMPARE(w.windowTitle(), credits::kAuthorName);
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
        QCOMPARE(caption(&w, "Label6"), credits::kSiteCaption);
        QCOMPARE(caption(&w, "Label7"), credits::kEmail);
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
        AboutState state;
        CountingBrowsers browsers;
        about w(facetap ? facetapAbout() : pathtraceAbout(), state, browsers);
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
        QTest::newRow("facetap Picture2") << true << "Picture2" << credits::kMessengerPage;
        QTest::newRow("facetap Label3") << true << "Label3" << credits::kEarlierProgramPage;
        QTest::newRow("facetap Label6") << true << "Label6" << credits::kSiteAddress;
        QTest::newRow("facetap Label7")
            << true << "Label7" << QStringLiteral("mailto:") + credits::kEmail;
        QTest::newRow("pathtrace Picture2") << false << "Picture2" << credits::kMessengerPage;
        QTest::newRow("pathtrace Label6") << false << "Label6" << credits::kSiteAddress;
        QTest::newRow("pathtrace Label7")
            << false << "Label7" << QStringLiteral("mailto:") + credits::kEmail;
    }
    void eachLinkOpensItsAddress() {
        QFETCH(bool, facetap);
        QFETCH(QString, control);
        QFETCH(QString, address);
        AboutState state;
        CountingBrowsers browsers;
        QPointer<about> window;
        about* w =
            about::showOnce(window, facetap ? facetapAbout() : pathtraceAbout(), state, browsers);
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

    void browserOutlivesTheWindow() {
        AboutState state;
        CountingBrowsers browsers;
        QPointer<about> window;
        about::showOnce(window, facetapAbout(), state, browsers);
        QVERIFY(state.Browser == nullptr); // nothing is made before the first click
        clickOn(window, window->Label6);
        QCOMPARE(browsers.created, 1);
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
        about::showOnce(window, facetapAbout(), state, browsers);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        clickOn(window, window->Label7);
        clickOn(window, window->Picture2);
        QCOMPARE(browsers.created, 1);
        QCOMPARE(browsers.opened,
                 (QStringList{credits::kSiteAddress, QStringLiteral("mailto:") + credits::kEmail,
                              credits::kMessengerPage}));
    }

    void oneWindowCentredAtEveryLoading() {
        AboutState state;
        CountingBrowsers browsers;
        QPointer<about> window;
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        about* first = about::showOnce(window, pathtraceAbout(), state, browsers);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QVERIFY(qAbs(first->frameGeometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(first->frameGeometry().center().y() - centre.y()) <= 1);
        first->move(5, 5);
        // Showing again while it is loaded brings up the same window, where it is.
        QCOMPARE(about::showOnce(window, pathtraceAbout(), state, browsers), first);
        QCOMPARE(first->pos(), QPoint(5, 5));
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += qobject_cast<about*>(w) != nullptr ? 1 : 0;
        QCOMPARE(shown, 1);
        // Closed and shown again: loaded anew, centred again.
        about::unload(window);
        QTRY_VERIFY(window.isNull());
        about* second = about::showOnce(window, pathtraceAbout(), state, browsers);
        QVERIFY(QTest::qWaitForWindowExposed(second));
        QVERIFY(qAbs(second->frameGeometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(second->frameGeometry().center().y() - centre.y()) <= 1);
        QVERIFY(!(second->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(second->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void unopenableAddressIsShownToTheUser() {
        // An address the desktop cannot open must not fail silently.
        ScriptedDialogs dialogs;
        links::DesktopBrowserFactory factory(dialogs);
        std::unique_ptr<links::Browser> browser;
        const QString bad = QStringLiteral("http://[not-an-address");
        links::OpenLink(bad, browser, factory);
        QVERIFY(browser != nullptr);
        QTRY_COMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].text.contains(bad));
        QCOMPARE(dialogs.messages[0].title, links::kOpenFailedTitle);
    }
};

MOUSE_TEST_MAIN(TestAbout)
#include "tst_about.moc"
