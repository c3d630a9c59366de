// The running targets' jump and the drag exercise's placement, with given
// random numbers and window sizes.

#include "DragPlacement.h"
#include "ExerciseVisits.h"
#include "JumpRule.h"
#include "PupilDriver.h"
#include "PupilRun.h"

#include <QtTest>
#include <map>

using namespace mouse;

namespace {

// A run brought to a step through the pupil's own inputs.
PupilRun runAt(const QString& setup) {
    // Each set-up starts with a new pupil and then uses only the run's public inputs, so every row
    // meets a state the program could reach.
    PupilRun run;
    run.newPupil(QStringLiteral("Маша"));
    // Matches the whole set-up name exactly, so "L" does not also match "L again".
    const auto is = [&setup](const char* name) { return setup == QLatin1String(name); };
    // The new pupil already stands on the introduction step, so nothing more is needed.
    if (is("D")) {
    } else if (is("L") || is("R") || is("Dbl") || is("Mov")) {
        // Maps the set-up name to the step chosen from the menu.
        const Step step = is("L") ? Step::L : is("R") ? Step::R : is("Dbl") ? Step::Dbl : Step::Mov;
        run.setStep(step);
    } else if (is("L again")) { // task 1 counted, then chosen again from the menu
        pupil::reach(run, {1});
        run.setStep(Step::L);
    } else if (is("L closed")) {
        // The exercise is passed once more to its last hit, and then chosen again, so the row
        // meets the left exercise after it has closed.
        pupil::reach(run, {10});
        run.setStep(Step::L);
        run.pressSurface(Button::Left);
        run.pressTarget(Button::Left);
        run.setStep(Step::L);
    } else if (is("L2 at 1")) {
        run.setStep(Step::L);
        // One left press on the surface passes task 1 and moves the run to L2 with a score of 1.
        run.pressSurface(Button::Left);
    } else if (is("L2 at 10")) {
        pupil::reach(run, {10});
        run.setStep(Step::L);
        run.pressSurface(Button::Left);
    } else if (is("R2 at 10")) {
        // The scores are given in the order L, R, ..., so only the right exercise is brought to 10
        // before its first task is passed.
        pupil::reach(run, {0, 10});
        run.setStep(Step::R);
        run.pressSurface(Button::Right);
    } else if (is("Dbl closed")) {
        // The same pattern as "L closed", for the double-click exercise.
        pupil::reach(run, {0, 0, 10});
        run.setStep(Step::Dbl);
        run.doubleClickSurface();
        run.doubleClickTarget();
        run.setStep(Step::Dbl);
    } else if (is("Dbl2 at 1")) {
        run.setStep(Step::Dbl);
        run.doubleClickSurface();
    } else if (is("Dbl2 at 10")) {
        pupil::reach(run, {0, 0, 10});
        run.setStep(Step::Dbl);
        run.doubleClickSurface();
    } else if (is("Mov waiting")) {
        run.setStep(Step::Mov);
        // One drop counts and leaves the run waiting for the click.
        run.dropOnBox();
    } else if (is("Mov at 9")) {
        pupil::reach(run, {0, 0, 0, 9});
        run.setStep(Step::Mov);
    } else if (is("Mov closed")) {
        pupil::reach(run, {0, 0, 0, 10});
        run.setStep(Step::Mov);
    } else {
        // A mistyped set-up name stops the whole test run instead of testing the wrong state.
        qFatal("unknown set-up %s", qPrintable(setup));
    }
    return run;
}

// The inputs a row can apply; each one maps to a single PupilRun call in apply.
enum class Input {
    Next,
    PressLeft,
    PressRight,
    PressMiddle,
    TargetLeft,
    TargetRight,
    TargetMiddle,
    DoubleClick,
    DoubleClickTarget,
    Drop,
    Click
};

// Forwards the chosen input and returns the run's outcome unchanged.
Outcome apply(PupilRun& run, Input input) {
    switch (input) {
    case Input::Next:
        return run.nextPage();
    case Input::PressLeft:
        return run.pressSurface(Button::Left);
    case Input::PressRight:
        return run.pressSurface(Button::Right);
    case Input::PressMiddle:
        return run.pressSurface(Button::Middle);
    case Input::TargetLeft:
        return run.pressTarget(Button::Left);
    case Input::TargetRight:
        return run.pressTarget(Button::Right);
    case Input::TargetMiddle:
        return run.pressTarget(Button::Middle);
    case Input::DoubleClick:
        return run.doubleClickSurface();
    case Input::DoubleClickTarget:
        return run.doubleClickTarget();
    case Input::Drop:
        return run.dropOnBox();
    case Input::Click:
        return run.clickSurface();
    }
    // Reached only for a value outside the enum, and gives an empty outcome.
    return {};
}

// The outcomes the rows expect.
Outcome nothing() {
    // An empty outcome: no message, no target, nothing shown and no score.
    return {};
}
// Target::None is the default for a wrong press on the free surface; on L2 the running button is
// named instead.
Outcome error(Target target = Target::None) {
    Outcome o;
    o.message = Message::Error;
    o.target = target;
    return o;
}
// Passing a task shows a success message and the next step of the same exercise.
Outcome success(Step next) {
    Outcome o;
    o.message = Message::Success;
    o.show = next;
    return o;
}
// A counted hit on the target: the target jumps and the new score is shown.
Outcome hit(Target target, int score) {
    Outcome o;
    o.target = target;
    o.jump = true;
    o.score = static_cast<std::int16_t>(score);
    return o;
}
// The hit that completes an exercise: success, the target hidden, and the next exercise shown.
Outcome complete(Target target, Step next) {
    Outcome o = success(next);
    o.target = target;
    o.hideTarget = true;
    return o;
}
// Entering a step clears the screen before showing it.
Outcome enter(Step step) {
    Outcome o;
    o.clearScreen = true;
    o.show = step;
    return o;
}
// A drop counts at once and asks for a click before the next turn.
Outcome drop() {
    Outcome o;
    o.dropTaken = true;
    o.askForClick = true;
    return o;
}
// The tenth drop returns to the introduction with a success message.
Outcome lastDrop() {
    Outcome o = enter(Step::Intro);
    o.dropTaken = true;
    o.message = Message::Success;
    return o;
}
// The click after a drop shows the drag step again, for a new turn.
Outcome nextTurn() {
    Outcome o;
    o.show = Step::Mov;
    return o;
}

// Failure message for Outcome comparisons. The arg calls fill %1 to %9 in order, so the last one,
// dropTaken, lands on the %9 at the start of the text.
QString describe(const Outcome& o) {
    return QStringLiteral("drop %9 message %1 target %2 hide %3 jump %4 score %5 click %6 "
                          "clear %7 show %8")
        .arg(static_cast<int>(o.message))
        .arg(static_cast<int>(o.target))
        .arg(o.hideTarget)
        .arg(o.jump)
        .arg(o.score)
        .arg(o.askForClick)
        .arg(o.clearScreen)
        .arg(o.show ? stepCode(*o.show) : QStringLiteral("-"))
        .arg(o.dropTaken);
}

// Scores in the order L R Dbl M, the same as the rows' scores column.
QString scores(const PupilRun& run) {
    return QStringLiteral("%1 %2 %3 %4").arg(run.L()).arg(run.R()).arg(run.Dbl()).arg(run.M());
}

// Letters of the exercises still open, always in the order L R D M; the string is empty once all
// are closed.
QString openExercises(const PupilRun& run) {
    QString open;
    for (auto [exercise, letter] : {std::pair{Exercise::Left, 'L'},
                                    {Exercise::Right, 'R'},
                                    {Exercise::Double, 'D'},
                                    {Exercise::Move, 'M'}})
        if (run.isOpen(exercise))
            open += QLatin1Char(letter);
    return open;
}

// Plays a script of inputs through a run and its visits, as the window
// hands them over, and lists the lines written: "left 3 e1 5s; ...".
// Tokens: a step code chosen from the menu (L, R, Dbl, Mov, D), pl pr pm
// (presses on the surface), tl tr (on the running button), dc dt (double
// clicks on the surface and the square), drop, click, +N (N seconds pass),
// new (the next pupil), end (the program ends).
QString playVisits(const QString& script) {
    // Time is a plain millisecond count that moves only on +N tokens, so every duration in the
    // lines is exact.
    PupilRun run;
    ExerciseVisits visits;
    std::int64_t now = 0;
    QStringList lines;
    // Formats one line: activity name, score, errors only when the line has them, and seconds.
    const auto note = [&](const std::optional<VisitLine>& line) {
        if (!line)
            return;
        QString text = activityName(line->exercise) + u' ' + QString::number(line->score);
        if (line->errors)
            text += QStringLiteral(" e%1").arg(*line->errors);
        text += QStringLiteral(" %1s").arg(double(line->milliseconds) / 1000.0);
        lines << text;
    };
    // The step is read before the operation, because visits.after needs both the step the input
    // arrived on and its outcome.
    const auto input = [&](auto&& operation) {
        const Step before = run.step();
        const Outcome out = operation();
        note(visits.after(before, out, run, now));
    };
    // The first pupil is created through the same path as the other inputs, so the visits see it
    // too.
    input([&] { return run.newPupil(QStringLiteral("Петя")); });
    for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
        const std::map<QString, Step> menu{{QStringLiteral("L"), Step::L},
                                           {QStringLiteral("R"), Step::R},
                                           {QStringLiteral("Dbl"), Step::Dbl},
                                           {QStringLiteral("Mov"), Step::Mov},
                                           {QStringLiteral("D"), Step::Intro}};
        // +N moves the clock by N seconds.
        if (token.startsWith(u'+')) {
            now += token.mid(1).toLongLong() * 1000;
        } else if (menu.count(token)) {
            note(visits.leave(run, now));
            input([&] { return run.setStep(menu.at(token)); });
        } else if (token == u"new") {
            note(visits.leave(run, now));
            input([&] { return run.newPupil(QStringLiteral("Маша")); });
        } else if (token == u"end") {
            note(visits.leave(run, now));
        } else if (token == u"pl" || token == u"pr" || token == u"pm") {
            const Button b = token == u"pl"   ? Button::Left
                             : token == u"pr" ? Button::Right
                                              : Button::Middle;
            input([&] { return run.pressSurface(b); });
        } else if (token == u"tl" || token == u"tr") {
            const Button b = token == u"tl" ? Button::Left : Button::Right;
            input([&] { return run.pressTarget(b); });
        } else if (token == u"dc") {
            input([&] { return run.doubleClickSurface(); });
        } else if (token == u"dt") {
            input([&] { return run.doubleClickTarget(); });
        } else if (token == u"drop") {
            input([&] { return run.dropOnBox(); });
        } else if (token == u"click") {
            input([&] { return run.clickSurface(); });
        } else {
            // An unknown token stops the run instead of being skipped silently.
            qFatal("unknown token %s", qPrintable(token));
        }
    }
    return lines.join(QStringLiteral("; "));
}

} // namespace

// Lets QFETCH and QTEST carry Outcome and Input as columns.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Input)

class TestMouseRules : public QObject {
    Q_OBJECT
private slots:
    // Each step of the lessons against each input that matters there: what
    // the window is told to show, and the run's step, scores (L R Dbl M),
    // open exercises and waiting flag afterwards.
    void pupilRun_data() {
        // tasks is the run's Tasks() step code after the input, and waiting is MDown().
        QTest::addColumn<QString>("setup");
        QTest::addColumn<Input>("input");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("tasks");
        QTest::addColumn<QString>("scores");
        QTest::addColumn<QString>("open");
        QTest::addColumn<bool>("waiting");
        using I = Input;
        // Returns the new row so that each row's values can be chained straight onto its name.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        row("D: > leads to the left button") << "D" << I::Next << enter(Step::L) << "L"
                                             << "0 0 0 0"
                                             << "LRDM" << false;
        row("D: a press does nothing") << "D" << I::PressLeft << nothing() << "D"
                                       << "0 0 0 0"
                                       << "LRDM" << false;
        row("L: > does nothing") << "L" << I::Next << nothing() << "L"
                                 << "0 0 0 0"
                                 << "LRDM" << false;
        // A left press on the surface at step L counts task 1 and leads to L2.
        row("L: left press passes task 1") << "L" << I::PressLeft << success(Step::L2) << "L2"
                                           << "1 0 0 0"
                                           << "LRDM" << false;
        row("L: right press is wrong") << "L" << I::PressRight << error() << "L"
                                       << "0 0 0 0"
                                       << "LRDM" << false;
        row("L: middle press is wrong") << "L" << I::PressMiddle << error() << "L"
                                        << "0 0 0 0"
                                        << "LRDM" << false;
        // Task 1 has already been counted, so passing it again leaves the left score at 1.
        row("L again: task 1 counts once") << "L again" << I::PressLeft << success(Step::L2) << "L2"
                                           << "1 0 0 0"
                                           << "LRDM" << false;
        // A closed exercise neither answers nor counts an error, and its letter is gone from the
        // open list.
        row("L completed: no answer") << "L closed" << I::PressLeft << nothing() << "L"
                                      << "10 0 0 0"
                                      << "RDM" << false;
        row("L completed: no error either") << "L closed" << I::PressRight << nothing() << "L"
                                            << "10 0 0 0"
                                            << "RDM" << false;
        row("L2: left hit counts and jumps")
            << "L2 at 1" << I::TargetLeft << hit(Target::Button, 2) << "L2"
            << "2 0 0 0"
            << "LRDM" << false;
        row("L2: right press is wrong")
            << "L2 at 1" << I::TargetRight << error(Target::Button) << "L2"
            << "1 0 0 0"
            << "LRDM" << false;
        row("L2: the free surface does nothing") << "L2 at 1" << I::PressLeft << nothing() << "L2"
                                                 << "1 0 0 0"
                                                 << "LRDM" << false;
        // At score 10 any button on the target, even the middle one, completes the exercise; the
        // score stays 10 and the right exercise is shown next.
        row("L2 at 10: any press completes")
            << "L2 at 10" << I::TargetMiddle << complete(Target::Button, Step::R) << "R"
            << "10 0 0 0"
            << "RDM" << false;
        row("R: right press passes task 1") << "R" << I::PressRight << success(Step::R2) << "R2"
                                            << "0 1 0 0"
                                            << "LRDM" << false;
        row("R: left press is wrong") << "R" << I::PressLeft << error() << "R"
                                      << "0 0 0 0"
                                      << "LRDM" << false;
        // Completing the right exercise leads to the double click, and closes R.
        row("R2 at 10: any press completes")
            << "R2 at 10" << I::TargetRight << complete(Target::Button, Step::Dbl) << "Dbl"
            << "0 10 0 0"
            << "LDM" << false;
        row("Dbl: double click passes task 1")
            << "Dbl" << I::DoubleClick << success(Step::Dbl2) << "Dbl2"
            << "0 0 1 0"
            << "LRDM" << false;
        // A single press is neither an answer nor an error for the double click.
        row("Dbl: a single press does nothing") << "Dbl" << I::PressLeft << nothing() << "Dbl"
                                                << "0 0 0 0"
                                                << "LRDM" << false;
        row("Dbl completed: no answer") << "Dbl closed" << I::DoubleClick << nothing() << "Dbl"
                                        << "0 0 10 0"
                                        << "LRM" << false;
        row("Dbl2: hit counts and jumps")
            << "Dbl2 at 1" << I::DoubleClickTarget << hit(Target::Square, 2) << "Dbl2"
            << "0 0 2 0"
            << "LRDM" << false;
        row("Dbl2 at 10: completes")
            << "Dbl2 at 10" << I::DoubleClickTarget << complete(Target::Square, Step::Mov) << "Mov"
            << "0 0 10 0"
            << "LRM" << false;
        // A drop counts before the click: M is already 1 and the run waits.
        row("Mov: a drop counts and waits") << "Mov" << I::Drop << drop() << "Mov"
                                            << "0 0 0 1"
                                            << "LRDM" << true;
        // A second drop while waiting still counts.
        row("Mov: a second drop counts too") << "Mov waiting" << I::Drop << drop() << "Mov"
                                             << "0 0 0 2"
                                             << "LRDM" << true;
        // The click only ends the wait; the drop count stays.
        row("Mov: the click starts a turn") << "Mov waiting" << I::Click << nextTurn() << "Mov"
                                            << "0 0 0 1"
                                            << "LRDM" << false;
        // With no drop to confirm, the click is ignored.
        row("Mov: a click without a drop") << "Mov" << I::Click << nothing() << "Mov"
                                           << "0 0 0 0"
                                           << "LRDM" << false;
        // The tenth drop closes the drag exercise and goes back to the introduction.
        row("Mov: the tenth drop completes") << "Mov at 9" << I::Drop << lastDrop() << "D"
                                             << "0 0 0 10"
                                             << "LRD" << false;
        // The drag exercise does not ask whether it is still open.
        row("Mov completed: a drop still counts") << "Mov closed" << I::Drop << lastDrop() << "D"
                                                  << "0 0 0 11"
                                                  << "LRD" << false;
        // The box belongs to the drag exercise alone.
        row("D: a drop changes nothing") << "D" << I::Drop << nothing() << "D"
                                         << "0 0 0 0"
                                         << "LRDM" << false;
        // A drop on another step neither counts nor errs.
        row("L2: a drop changes nothing") << "L2 at 1" << I::Drop << nothing() << "L2"
                                          << "1 0 0 0"
                                          << "LRDM" << false;
        row("Dbl2: a drop changes nothing") << "Dbl2 at 1" << I::Drop << nothing() << "Dbl2"
                                            << "0 0 1 0"
                                            << "LRDM" << false;
    }
    // QTEST compares each value against the column of the same name in the current row.
    void pupilRun() {
        QFETCH(QString, setup);
        QFETCH(Input, input);
        QFETCH(Outcome, outcome);
        PupilRun run = runAt(setup);
        const Outcome actual = apply(run, input);
        QVERIFY2(actual == outcome, qPrintable(describe(actual)));
        QTEST(run.Tasks(), "tasks");
        QTEST(scores(run), "scores");
        QTEST(openExercises(run), "open");
        QTEST(run.MDown(), "waiting");
    }

    // The class record's lines of the exercises: one a visit in which the
    // pupil hit, dropped or erred, when the exercise completes or is left.
    void exerciseVisits_data() {
        // Each row plays a script through playVisits and lists the lines that are written.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("lines");
        // Visits with no hit, drop or error write no line, however long they last.
        QTest::newRow("a visit without input writes nothing") << "L +5 R +3 end"
                                                              << "";
        // The visit counts from the moment L is chosen at 0 s to leaving it at 6 s; the pass and
        // the hit give a score of 2.
        QTest::newRow("left: task 1 and a hit, left by the menu") << "L +2 pl +3 tl +1 R"
                                                                  << "left 2 e0 6s";
        // The visit writes a line even though only errors occurred.
        QTest::newRow("wrong presses count, also alone") << "L pr pm +4 D"
                                                         << "left 0 e2 4s";
        // The tenth hit at 7 s ends the left visit, and the right visit starts at that same
        // moment; the right press at 9 s passes its task 1, and end at 10 s gives 3 s.
        QTest::newRow("completion ends the visit; the next starts at once")
            << "L pl tl tl tl tl tl tl tl tl tl +7 tl +2 pr +1 end"
            << "left 10 e0 7s; right 1 e0 3s";
        // The left press on R is an error, the right press passes, the left press on the target is
        // a second error, and the right press on the target hits: score 2, e2.
        QTest::newRow("right, left by a new pupil") << "R pl pr +5 tl tr new +1 end"
                                                    << "right 2 e2 5s";
        // The double-click line has no errors column.
        QTest::newRow("double click: no errors column") << "Dbl +2 dc dt +3 end"
                                                        << "double 2 5s";
        // Two drops give a score of 2, taken from the run's M.
        QTest::newRow("drag: drops count, the score is the run's") << "Mov drop click drop +9 D"
                                                                   << "drag 2 9s";
        // Choosing L again closes the first visit at 2 s and opens a second one that runs from 2 s
        // to 6 s.
        QTest::newRow("the same exercise again is another visit") << "L pl +2 L +3 pl tl +1 end"
                                                                  << "left 1 e0 2s; left 2 e0 4s";
        // The introduction is not an exercise, so presses there write nothing.
        QTest::newRow("a step that is not an exercise") << "D +4 pl +1 end"
                                                        << "";
    }
    void exerciseVisits() {
        QFETCH(QString, script);
        // The joined lines must equal the row's text exactly, including the "; " separators.
        QTEST(playVisits(script), "lines");
    }

    // A new pupil opens every exercise again, the drag exercise included, and
    // starts from nothing: scores, flags, game scores; the mark stays.
    void newPupilStartsAfresh() {
        // Drives one pupil until every exercise is closed and the record's total is 5.0, then
        // checks what a new pupil keeps.
        PupilRun run;
        run.newPupil(QStringLiteral("Маша"));
        pupil::reach(run, {10, 10, 10, 9, 10, 6});
        run.setStep(Step::Mov);
        run.dropOnBox();
        for (Step step : {Step::L, Step::R}) {
            run.setStep(step);
            run.pressSurface(step == Step::L ? Button::Left : Button::Right);
            run.pressTarget(Button::Left);
        }
        run.setStep(Step::Dbl);
        run.doubleClickSurface();
        run.doubleClickTarget();
        // An empty string shows that all four exercises are closed.
        QCOMPARE(openExercises(run), QString());
        QCOMPARE(run.pupilRecord().total, 5.0);

        // A new pupil returns to the introduction with a cleared screen.
        QCOMPARE(run.newPupil(QStringLiteral("Петя")), enter(Step::Intro));
        QCOMPARE(openExercises(run), QStringLiteral("LRDM"));
        QCOMPARE(run.Nam(), QStringLiteral("Петя"));
        QCOMPARE(scores(run), QStringLiteral("0 0 0 0"));
        QCOMPARE(run.G1() + run.G2(), 0);
        QVERIFY(!run.LDown() && !run.RDown() && !run.DblDown() && !run.MDown());
        // Resul keeps the previous pupil's result, while everything else starts from zero.
        QCOMPARE(run.Resul(), 5.0);
        QCOMPARE(run.Tasks(), QStringLiteral("D"));
    }

    // Each row gives a position, two random numbers, and the place the target jumps to.
    void jump_data() {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<float>("newLeft");
        QTest::addColumn<float>("newTop");
        // Outer size 10710 x 8130 twips in every row.
        QTest::newRow("moves up and left") << 5000.f << 4000.f << 0.2 << 0.6 << 4100.f << 3300.f;
        QTest::newRow("largest step") << 5000.f << 4000.f << 0.0 << 0.0 << 4000.f << 3000.f;
        // 400 - 750 falls below 0, so left is reset to half the outer width, 5355; top 4000 - 750
        // = 3250 stays.
        QTest::newRow("left 400 passes the edge")
            << 400.f << 4000.f << 0.5 << 0.5 << 5355.f << 3250.f;
        // 900 - 1000 = -100, so top is reset to half the outer height, 4065.
        QTest::newRow("top passes the edge") << 5000.f << 900.f << 0.5 << 0.0 << 4250.f << 4065.f;
        QTest::newRow("both pass") << 100.f << 100.f << 0.9 << 0.9 << 5355.f << 4065.f;
        // A result of exactly 0 is kept; only values below 0 are reset.
        QTest::newRow("exactly 0 stays") << 1000.f << 1000.f << 0.0 << 0.0 << 0.f << 0.f;
        // 12000 - 1000 = 11000 is past 10710, so left is reset to 5355.
        QTest::newRow("beyond the right edge")
            << 12000.f << 4000.f << 0.0 << 0.0 << 5355.f << 3000.f;
        // 11710 - 1000 = 10710 equals the outer width and is kept; only values past it are reset.
        QTest::newRow("exactly the outer size stays")
            << 11710.f << 9130.f << 0.0 << 0.0 << 10710.f << 8130.f;
        QTest::newRow("beyond the bottom edge")
            << 5000.f << 9200.f << 0.0 << 0.0 << 4000.f << 4065.f;
    }
    // The outer size is fixed at 10710 × 8130 for every row.
    void jump() {
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(double, r1);
        QFETCH(double, r2);
        QFETCH(float, newLeft);
        QFETCH(float, newTop);
        const TargetPlace to = jumpTarget({left, top}, r1, r2, 10710.f, 8130.f);
        QCOMPARE(to.left, newLeft);
        QCOMPARE(to.top, newTop);
    }

    // The QRectF only packs four numbers; its width and height are the picture's left and top, not
    // a size.
    void placement_data() {
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<double>("r3");
        QTest::addColumn<double>("r4");
        QTest::addColumn<QRectF>("expected"); // box left, box top, picture left, picture top
        // Window 10830 x 8500, box 2172 x 1572, picture 492 x 372.
        QTest::newRow("smallest numbers: picture just right of and below the box")
            << 0.0 << 0.0 << 0.0 << 0.0 << QRectF(2172, 1572, 4344, 3144);
        QTest::newRow("middle") << 0.5 << 0.5 << 0.5 << 0.5 << QRectF(5019, 3914, 7924, 6207);
        QTest::newRow("no room right: shifted left of the box")
            << 0.99 << 0.0 << 0.5 << 0.0 << QRectF(7809, 1572, 6655, 3144);
        QTest::newRow("no room below: shifted above the box")
            << 0.0 << 0.99 << 0.0 << 0.5 << QRectF(2172, 6209, 4344, 5410);
        QTest::newRow("both shifts")
            << 0.99 << 0.99 << 0.5 << 0.5 << QRectF(7809, 6209, 6655, 5410);
        QTest::newRow("uneven") << 0.25 << 0.75 << 0.1 << 0.9 << QRectF(3595, 5085, 6056, 6900);
    }
    void placement() {
        QFETCH(double, r1);
        QFETCH(double, r2);
        QFETCH(double, r3);
        QFETCH(double, r4);
        QFETCH(QRectF, expected);
        // Sizes are given as window width and height, box width and height, then picture width and
        // height, followed by the four random numbers.
        const DragPlacement p =
            placeBoxAndPicture({10830, 8500, 2172, 1572, 492, 372}, {r1, r2, r3, r4});
        QCOMPARE(p.boxLeft, float(expected.x()));
        QCOMPARE(p.boxTop, float(expected.y()));
        QCOMPARE(p.picLeft, float(expected.width()));
        QCOMPARE(p.picTop, float(expected.height()));
    }

    // Checks a 21 × 21 grid of numbers between 0 and 20/21, with slightly different sizes from the
    // table above.
    void placementNeverOverlaps() {
        // Whatever the numbers, the picture never lies on the box.
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                const double a = i / 21.0, b = j / 21.0;
                // The numbers are passed as a, b, b, a, so the box and the picture take different
                // pairings of the same grid values.
                const DragPlacement p =
                    placeBoxAndPicture({10710, 8130, 2175, 1575, 495, 375}, {a, b, b, a});
                const QRectF box(p.boxLeft, p.boxTop, 2175, 1575);
                const QRectF pic(p.picLeft, p.picTop, 495, 375);
                // QRectF::intersects needs a shared area, so a picture that only touches the box
                // along an edge passes.
                QVERIFY2(!box.intersects(pic), qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
            }
        }
    }
};

// The run and placement rules need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestMouseRules)
#include "tst_mouse_rules.moc"
