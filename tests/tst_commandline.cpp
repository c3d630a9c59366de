// The programs' shared command line: help and version without a display,
// refused options, the missing display, and the programs as they are run.

#include "CommandLine.h"
#include "Identity.h"

#include <QCommandLineParser>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Any name other than "mouse" or "facetap" gets the pathtrace program, including "pathtrace"
// itself.
const cli::Program& programNamed(const QString& name) {
    if (name == QLatin1String("mouse"))
        return cli::trainer();
    if (name == QLatin1String("facetap"))
        return cli::faceTap();
    return cli::pathTrace();
}
} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // In these rows, 0 follows help and version, 2 a refused command line, 1 a missing display,
    // and -1 marks every row that should go on to open a window.
    void parse_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Version output is the program name, a space, the version and a line break.
        const QString version =
            QStringLiteral("facetap %1\n").arg(QLatin1String(identity::kVersion));
        // With no platform and no display, help still exits 0, so help is handled before any
        // display check.
        QTest::newRow("help needs no display") << "mouse" << QStringList{u"--help"_s} << ""
                                               << "" << 0 << "Использование: mouse [параметры]"
                                               << "";
        QTest::newRow("trainer help names the results options")
            << "mouse" << QStringList{u"-h"_s} << ""
            << "" << 0 << "--folder <папка>"
            << "";
        QTest::newRow("version") << "facetap" << QStringList{u"--version"_s} << ""
                                 << "" << 0 << version << "";
        QTest::newRow("short version") << "facetap" << QStringList{u"-v"_s} << ""
                                       << "" << 0 << version << "";
        // These rows set a display, so a failure can only come from the option. The error names
        // the program, quotes the option and shows how to list the options.
        QTest::newRow("unknown option")
            << "pathtrace" << QStringList{u"--bogus"_s} << ""
            << ":0" << 2 << ""
            << "pathtrace: неизвестный параметр «--bogus».\nСписок параметров: pathtrace --help\n";
        QTest::newRow("unknown short option") << "pathtrace" << QStringList{u"-x"_s} << ""
                                              << ":0" << 2 << ""
                                              << "«-x»";
        QTest::newRow("games help names the results options")
            << "pathtrace" << QStringList{u"--help"_s} << ""
            << "" << 0 << "--from-menu"
            << "";
        // A positional argument is refused like an unknown option, with exit code 2.
        QTest::newRow("argument") << "mouse" << QStringList{u"res.txt"_s} << ""
                                  << ":0" << 2 << ""
                                  << "лишний аргумент «res.txt»";
        // A missing value and an empty value after "=" are both refused, naming --folder.
        QTest::newRow("folder without a value") << "mouse" << QStringList{u"--folder"_s} << ""
                                                << ":0" << 2 << ""
                                                << "«--folder»";
        QTest::newRow("folder with an empty value") << "mouse" << QStringList{u"--folder="_s} << ""
                                                    << ":0" << 2 << ""
                                                    << "«--folder»";
        // With no platform chosen, a missing DISPLAY stops the program with exit code 1.
        QTest::newRow("no display") << "facetap" << QStringList{} << ""
                                    << "" << 1 << ""
                                    << "переменная DISPLAY не задана";
        QTest::newRow("xcb asked, no display") << "facetap" << QStringList{} << "xcb"
                                               << "" << 1 << ""
                                               << "DISPLAY";
        // The third environment field, the Wayland display, is empty in every parse row, so the
        // Wayland row fails naming WAYLAND_DISPLAY.
        QTest::newRow("wayland without its display") << "facetap" << QStringList{} << "wayland"
                                                     << "" << 1 << ""
                                                     << "WAYLAND_DISPLAY";
        // The offscreen platform needs no display, so the program goes on with both variables
        // empty.
        QTest::newRow("offscreen needs no display") << "facetap" << QStringList{} << "offscreen"
                                                    << "" << -1 << ""
                                                    << "";
        // Qt's own -platform is accepted rather than refused as unknown, and because it chooses
        // offscreen no display is needed.
        QTest::newRow("Qt's -platform passes")
            << "mouse" << QStringList{u"-platform"_s, u"offscreen"_s} << ""
            << "" << -1 << ""
            << "";
        // -display supplies the display even though DISPLAY is empty, and Qt's -style=fusion
        // passes as well.
        QTest::newRow("Qt's -display names the display")
            << "pathtrace" << QStringList{u"-display"_s, u":3"_s, u"-style=fusion"_s} << ""
            << "" << -1 << ""
            << "";
        QTest::newRow("display set") << "pathtrace" << QStringList{} << ""
                                     << ":0" << -1 << ""
                                     << "";
    }
    void parse() {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const cli::Outcome outcome =
            cli::parse(QStringList{QStringLiteral("/usr/bin/") + program} + args,
                       programNamed(program), {platform, display, {}});
        QCOMPARE(outcome.exitCode, exitCode);
        // An empty expectation requires no output at all; otherwise it only has to be contained,
        // and the actual text is printed on failure.
        if (out.isEmpty())
            QCOMPARE(outcome.out, QString());
        else
            QVERIFY2(outcome.out.contains(out), qPrintable(outcome.out));
        if (err.isEmpty())
            QCOMPARE(outcome.err, QString());
        else
            QVERIFY2(outcome.err.contains(err), qPrintable(outcome.err));
    }

    // With no platform chosen the programs ask for X11 and check that display.
    void platform_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        // The platform column is the platform the outcome forces, empty when it is left to the
        // environment. The display column is the display that was checked.
        QTest::newRow("none chosen") << QStringList{} << ""
                                     << "xcb"
                                     << ":0";
        // When the environment already names xcb, nothing is forced, but the DISPLAY ":0" is still
        // checked.
        QTest::newRow("environment") << QStringList{} << "xcb"
                                     << ""
                                     << ":0";
        // -display :9 on the command line overrides the environment's ":0".
        QTest::newRow("option beats environment") << QStringList{u"-display"_s, u":9"_s} << "xcb"
                                                  << ""
                                                  << ":9";
        // With a platform other than X11 in the environment, nothing is forced and no display is
        // named.
        QTest::newRow("other platform") << QStringList{} << "offscreen"
                                        << ""
                                        << "";
    }
    void platform() {
        QFETCH(QStringList, args);
        QFETCH(QString, env);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        const cli::Outcome outcome = cli::parse(QStringList{QStringLiteral("pathtrace")} + args,
                                                cli::pathTrace(), {env, QStringLiteral(":0"), {}});
        QCOMPARE(outcome.exitCode, -1);
        QCOMPARE(outcome.platform, platform);
        QCOMPARE(outcome.displayName, display);
    }

    // A program with options of its own may leave the platform to Qt.
    void checkDisplay_data() {
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("preferX11");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("platform");
        // With both displays present, Qt's choice forces nothing, while asking for X11 forces xcb.
        QTest::newRow("Wayland session, Qt's choice") << "wayland-0"
                                                      << ":0" << false << -1 << "";
        QTest::newRow("Wayland session, X11 asked") << "wayland-0"
                                                    << ":0" << true << -1 << "xcb";
        // With only Wayland available, asking for X11 fails with exit code 1, but leaving the
        // choice to Qt lets the program go on.
        QTest::newRow("Wayland only, X11 asked") << "wayland-0"
                                                 << "" << true << 1 << "";
        QTest::newRow("Wayland only, Qt's choice") << "wayland-0"
                                                   << "" << false << -1 << "";
        // With neither display there is nothing to open, so the program stops with exit code 1.
        QTest::newRow("nothing") << ""
                                 << "" << false << 1 << "";
    }
    void checkDisplay() {
        QFETCH(QString, wayland);
        QFETCH(QString, display);
        QFETCH(bool, preferX11);
        QFETCH(int, exitCode);
        QFETCH(QString, platform);
        // The parser knows only Qt's options and is given a bare name, so checkDisplay sees
        // neither -platform nor -display and decides from the environment alone.
        QCommandLineParser parser;
        cli::addQtOptions(parser);
        QVERIFY(parser.parse({QStringLiteral("journal")}));
        const cli::Outcome outcome =
            cli::checkDisplay(QStringLiteral("journal"), parser, {{}, display, wayland}, preferX11);
        QCOMPARE(outcome.exitCode, exitCode);
        QCOMPARE(outcome.platform, platform);
    }

    // Every pupil program keeps its results where the trainer does.
    void resultsOptions_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("facetap") << "facetap";
        QTest::newRow("pathtrace") << "pathtrace";
    }
    void resultsOptions() {
        QFETCH(QString, program);
        const cli::Outcome outcome =
            cli::parse({program, QStringLiteral("--from-menu"), QStringLiteral("--folder"),
                        QStringLiteral("/srv/results")},
                       programNamed(program), {QStringLiteral("offscreen"), {}, {}});
        QCOMPARE(outcome.exitCode, -1);
        QVERIFY(outcome.fromMenu);
        QCOMPARE(outcome.folder, QStringLiteral("/srv/results"));
    }

    // The built programs, started as from a terminal with no display.
    void programs_data() {
        // The binary paths come from the build's MOUSE_BIN, FACETAP_BIN and PATHTRACE_BIN
        // definitions.
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("mouse --help")
            << MOUSE_BIN << QStringList{u"--help"_s} << 0 << "Использование: mouse"
            << "";
        QTest::newRow("facetap --version")
            << FACETAP_BIN << QStringList{u"--version"_s} << 0
            << QStringLiteral("facetap %1\n").arg(QLatin1String(identity::kVersion)) << "";
        QTest::newRow("pathtrace unknown option")
            << PATHTRACE_BIN << QStringList{u"--nope"_s} << 2 << ""
            << "неизвестный параметр «--nope»";
        // Without a display, the built program exits with code 1 and a message that it cannot open
        // its window; with --from-menu it does the same.
        QTest::newRow("facetap without display") << FACETAP_BIN << QStringList{} << 1 << ""
                                                 << "не удаётся открыть окно";
        QTest::newRow("mouse from the menu without display")
            << MOUSE_BIN << QStringList{u"--from-menu"_s} << 1 << ""
            << "не удаётся открыть окно";
    }
    void programs() {
        QFETCH(QString, binary);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // A fresh temporary HOME, also used as the working directory, gives the program an empty
        // place to write to, which the final check inspects.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing these variables leaves no display reachable, whatever the test machine has.
        // Without XDG_CONFIG_HOME, the XDG base-directory rule puts configuration under HOME.
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        // The locale is fixed so the run does not depend on the machine's settings, and both
        // outputs are decoded as UTF-8 below.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        process.start(binary, args);
        // The wait gives up after 30000 ms, so a program that never exits fails the test instead
        // of holding it.
        QVERIFY(process.waitForFinished(30000));
        // A crash fails here even if its exit code happened to match.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QString stdOut = QString::fromUtf8(process.readAllStandardOutput());
        const QString stdErr = QString::fromUtf8(process.readAllStandardError());
        if (out.isEmpty())
            QCOMPARE(stdOut, QString());
        else
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        // An empty expectation means the program must print nothing to stderr.
        QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.contains(err), qPrintable(stdErr));
        // A program that cannot start leaves no folders behind.
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

// The tests run the programs as child processes and call the parser directly, so this test itself
// needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
