// Pupils' settings: how the two files are read (values, bad lines, sections
// that are not ours), which section wins, the classroom mode's one source,
// and what the record and the timers make of a setting.

#include "PupilSettings.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace pupilsettings;

// QtTest runs each slot once per row of the matching _data table, fetching the row's values by
// column name with QFETCH.
class TestPupilSettings : public QObject {
    Q_OBJECT

private slots:
    void valuesAreReadOrIgnored_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pace");
        QTest::addColumn<int>("doubleClick");
        QTest::addColumn<bool>("clickDrag");
        QTest::addColumn<int>("warnings");

        // Empty text gives the defaults with no warnings: size 100, pace 10 tenths (1×), double
        // click 0, drag not Click.
        QTest::newRow("none") << QByteArray() << 100 << 10 << 0 << false << 0;
        // Pace is written as a multiplier and kept in tenths, so pace=2 becomes 20.
        QTest::newRow("every setting")
            << "[pupils]\nsize=150\npace=2\ndoubleclick=800\ndrag=click\n"_ba << 150 << 20 << 800
            << true << 0;
        // A byte-order mark, a '#' line, CRLF endings, blanks around key and value, a capital in
        // the key, a percent sign, a decimal comma (1,5 → 15 tenths) and an "ms" unit are all
        // accepted without a warning.
        QTest::newRow("written loosely")
            << "\xEF\xBB\xBF# school\r\n[pupils]\r\n Size = 125% \r\npace=1,5\r\ndoubleclick = 1500 ms\r\n"_ba
            << 125 << 15 << 1500 << false << 0;
        // A trailing "x" after the pace is accepted: 10x becomes 100 tenths.
        QTest::newRow("pace with a sign")
            << "[pupils]\npace=10x\n"_ba << 100 << 100 << 0 << false << 0;
        // Each of the five values is refused with one warning, and every setting keeps its
        // default.
        QTest::newRow("values not listed")
            << "[pupils]\nsize=130\npace=4\ndoubleclick=700\ndrag=slide\nkiosk=maybe\n"_ba << 100
            << 10 << 0 << false << 5;
        // One warning per refused line; the second pace line warns on its own rather than
        // replacing the first.
        QTest::newRow("not numbers")
            << "[pupils]\nsize=big\npace=nan\npace=inf\n"_ba << 100 << 10 << 0 << false << 3;
        // A key before any section header is not read, so size stays 100; it warns, as do the
        // unknown key and the line with no '=', three in all.
        QTest::newRow("unknown key and stray line")
            << "size=200\n[pupils]\ncolour=red\njust words\n"_ba << 100 << 10 << 0 << false << 3;
        // Keys under [results] are neither read nor warned about; only the [pupils] size counts.
        QTest::newRow("other sections are other parts'")
            << "[results]\nfolder=/srv/school\nsize=200\n[pupils]\nsize=175\n"_ba << 175 << 10 << 0
            << false << 0;
        // With invalid UTF-8 the size=150 line before the bad bytes is not used either, and one
        // warning is given.
        QTest::newRow("not UTF-8")
            << "[pupils]\nsize=150\n\xff\xfe"_ba << 100 << 10 << 0 << false << 1;
        // A repeated key takes its last value and gives no warning.
        QTest::newRow("the later line wins")
            << "[pupils]\nsize=150\nsize=200\n"_ba << 200 << 10 << 0 << false << 0;
    }
    void valuesAreReadOrIgnored() {
        QFETCH(QByteArray, text);
        const File file = parse(text, u"settings.ini"_s);
        // An empty school File and no pupil name leave only this file's [pupils] section in play.
        const Settings s = resolve(File{}, file, u"PC-01"_s, QString());
        QFETCH(int, size);
        QFETCH(int, pace);
        QFETCH(int, doubleClick);
        QFETCH(bool, clickDrag);
        QFETCH(int, warnings);
        QCOMPARE(s.size, size);
        QCOMPARE(s.paceTenths, pace);
        QCOMPARE(s.doubleClickMs, doubleClick);
        QCOMPARE(s.drag == Drag::Click, clickDrag);
        QCOMPARE(file.warnings.size(), warnings);
        // Every warning begins with the name given to parse, so a message shows which file it came
        // from.
        for (const QString& w : file.warnings)
            QVERIFY2(w.startsWith(u"settings.ini"_s), qPrintable(w));
    }

    // The school, the class, the computer, the pupil: the most specific wins,
    // each only for what it sets.
    void theMostSpecificWins_data() {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("record");

        // No computer section matches PC-02, so the class's 125 overrides the school's 150, and
        // pace 2 still comes from the school.
        QTest::newRow("another computer, no pupil")
            << u"PC-02"_s << QString() << u"size=125;pace=2"_s;
        // Computer names match whatever their case: pc-07 picks up [computer:PC-07].
        QTest::newRow("the computer") << u"pc-07"_s << QString() << u"size=175;pace=2"_s;
        // Pupil names match across case, word order and doubled blanks; the pupil's section adds
        // only drag, and the class size is kept.
        QTest::newRow("the pupil, any spelling")
            << u"PC-02"_s << u"петя  ИВАНОВ"_s << u"size=125;pace=2;drag=click"_s;
        // The computer section and the pupil section both apply, each for the keys it sets.
        QTest::newRow("pupil on the computer")
            << u"PC-07"_s << u"Иванов Петя"_s << u"size=175;pace=2;drag=click"_s;
        // ё and е compare equal, so "Алёна Ким" finds [pupil:Ким Алена].
        QTest::newRow("ё and е") << u"PC-02"_s << u"Алёна Ким"_s << u"size=200;pace=2"_s;
    }
    void theMostSpecificWins() {
        QFETCH(QString, computer);
        QFETCH(QString, pupil);
        QFETCH(QString, record);
        const File school = parse("[pupils]\nsize=150\npace=2\n"_ba, u"school"_s);
        const File cls =
            parse(u"[pupils]\nsize=125\n[computer:PC-07]\nsize=175\n"
                  u"[pupil:Иванов Петя]\ndrag=click\n[pupil:Ким Алена]\nsize=200\n"_s.toUtf8(),
                  u"settings.ini"_s);
        // computer: and pupil: section headers are read as the class file's own sections, so
        // parsing warns about none of them.
        QVERIFY(cls.warnings.isEmpty());
        // In these rows the record text shows drag only where a pupil section sets it.
        QCOMPARE(recordText(resolve(school, cls, computer, pupil)), record);
    }

    void classroomModeOnlyFromTheSchool() {
        const File school = parse("[pupils]\nkiosk=true\n"_ba, u"school"_s);
        const File cls = parse("[pupils]\nkiosk=false\n[pupil:Петя]\nkiosk=false\n"_ba, u"class"_s);
        QStringList warnings;
        // The optional warnings list collects one warning for each kiosk line in the class file:
        // the one under [pupils] and the one under the pupil.
        QVERIFY(resolve(school, cls, u"PC"_s, u"Петя"_s, &warnings).kiosk);
        QCOMPARE(warnings.size(), 2);
        const File pupils = parse("[pupils]\nkiosk=true\n"_ba, u"class"_s);
        // kiosk=true in the class file alone still leaves classroom mode off.
        QVERIFY(!resolve(File{}, pupils, u"PC"_s, QString()).kiosk);
        // The classroom mode is no help to the pupil: the record leaves it out.
        QCOMPARE(recordText(resolve(school, File{}, u"PC"_s, QString())), QString());
    }

    void writtenFileReadsBack() {
        File file;
        // Section fields in order: name, size, pace tenths, double-click ms, drag, and a last
        // member left empty; {} leaves the pupil's size unset.
        file.sections.append(Section{u"pupils"_s, 150, 15, 0, Drag::Hold, {}});
        file.sections.append(Section{u"pupil:Иванов Петя"_s, {}, 100, 1000, Drag::Click, {}});
        // write and parse must round-trip: the same two sections, with no warnings.
        const File back = parse(write(file), u"back"_s);
        QVERIFY(back.warnings.isEmpty());
        QCOMPARE(back.sections.size(), 2);
        // find matches pupil names as resolve does, so the lower-case, reordered name finds
        // "pupil:Иванов Петя".
        const Section* pupil = find(back, u"pupil:петя иванов"_s);
        QVERIFY(pupil);
        QCOMPARE(pupil->paceTenths, 100);
        QCOMPARE(pupil->doubleClickMs, 1000);
        QCOMPARE(pupil->drag, Drag::Click);
        // A size left unset is still unset after reading the file back.
        QVERIFY(!pupil->size);
        QCOMPARE(find(back, u"pupils"_s)->paceTenths, 15);
        QCOMPARE(find(back, u"pupils"_s)->doubleClickMs, 0);
    }

    void pacedIntervals_data() {
        QTest::addColumn<int>("pace");
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("paced");
        QTest::newRow("1x") << 10 << 300 << 300;
        // The design interval is multiplied by pace/10 and rounded: 25 × 1.5 = 37.5 → 38.
        QTest::newRow("1.5x") << 15 << 25 << 38;
        QTest::newRow("10x") << 100 << 1500 << 15000;
    }
    void pacedIntervals() {
        QFETCH(int, pace);
        QFETCH(int, design);
        Settings s;
        s.paceTenths = pace;
        QFETCH(int, paced);
        QCOMPARE(pacedInterval(design, s), paced);
    }

    void fittingSizes_data() {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QSize>("work");
        QTest::addColumn<int>("size");
        // The trainer's main window is about 600 × 590 outside.
        QTest::newRow("fits") << 150 << QSize(1920, 1040) << 150;
        // With a 600 × 560 design, 150% needs 900 × 840, which is too tall for 728; 125% needs 750
        // × 700 and fits.
        QTest::newRow("school laptop") << 200 << QSize(1366, 728) << 125;
        // Even 100% does not fit 500 × 400, and the design size is still used.
        QTest::newRow("not even the design") << 200 << QSize(500, 400) << 100;
        // A wanted size below the largest that fits is used as asked.
        QTest::newRow("smaller than wanted is kept") << 125 << QSize(1920, 1040) << 125;
    }
    void fittingSizes() {
        QFETCH(int, wanted);
        QFETCH(QSize, work);
        QFETCH(int, size);
        QCOMPARE(fittingSize(wanted, QSize(600, 560), work), size);
    }
};

QTEST_GUILESS_MAIN(TestPupilSettings)
#include "tst_pupilsettings.moc"
