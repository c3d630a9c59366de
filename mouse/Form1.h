#pragma once
// The trainer's main window: the menu, the introduction page and the four
// exercises. The lessons are not separate pages: every control sits on this
// window and each step shows the ones it needs after `ClearForm` has hidden
// the rest. The pupil's state and the rules of the steps live in `PupilRun`;
// the window hands it each input and shows what it answers.

#include "CatchGame.h"
#include "ContinentGame.h"
#include "ExerciseVisits.h"
#include "JumpRule.h"
#include "PupilRun.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class CaptionLabel;
class ClassroomLock;
class ClickCarry;
class Clock;
class Dialogs;
class Picture;
class PupilSession;
class QAction;
class QPushButton;
class RandomSource;
class WorkArea;
namespace ui {
class WindowPlacer;
} // namespace ui
namespace results {
class Appender;
class ResultsTable;
} // namespace results

namespace mouse {

class DD;
class Form2;
class FRes;

class Form3;
class Form4;
class FormSurface;
class RunningButton;

struct TrainerServices {
    Dialogs& dialogs;
    RandomSource& random;
    Clock& clock;
    // Where the results go, the name prompt and the class record.
    PupilSession& session;
};

// A line control: no events, drawn on the window's surface.
struct LineControl {
    bool visible = false;
    float x1 = 7800, y1 = 3360, x2 = 8400, y2 = 3600; // twips
};

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(TrainerServices services, QWidget* parent = nullptr);
    ~Form1() override;

    // The window's Load: clears the screen, asks the pupil's name and shows
    // the introduction page. Runs before the window is first shown.
    void load();

    // "Результаты": works out the pupil's mark, shows the last stored records
    // and this pupil in `FRes`, and appends the pupil's record to res.txt in
    // the results folder, with its line in the class record.
    void Res();
    // Appends the records; one that waits for another program's lock on
    // res.txt is written from a timer while the window goes on.
    results::Appender& appender();

    // The pupil's run. It lives as long as the program. What is changed
    // through the writable one shows on the screen from the next step on.
    const PupilRun& run() const { return run_; }
    PupilRun& run() { return run_; }

    // The controls, as the window design names them.
    struct Controls {
        CaptionLabel* lblMouseHead = nullptr;
        CaptionLabel* lblMouseDesc = nullptr;
        CaptionLabel* lblTask = nullptr;
        CaptionLabel* lblMouse = nullptr;
        Picture* ImMouse = nullptr;
        RunningButton* btnClick = nullptr;
        CaptionLabel* lblDblClick = nullptr;
        Picture* picMouse = nullptr;
        CaptionLabel* lblBox = nullptr;
        QPushButton* btnNext = nullptr;
        std::array<Picture*, 4> Image1{};

        QAction* mnuBegin = nullptr;
        QAction* mnuRes = nullptr;
        QAction* mnuExit = nullptr;
        QAction* mnuMouse = nullptr;
        QAction* mnuLeft = nullptr;
        QAction* mnuRight = nullptr;
        QAction* mnuDouble = nullptr;
        QAction* mnuMove = nullptr;
        QAction* mnuCatch = nullptr;
        QAction* mnuChoose = nullptr;
        QAction* mnuRules = nullptr;
        QAction* mnuAut = nullptr;
    };
    const Controls& ui() const { return ui_; }
    const LineControl& LineMouse() const { return LineMouse_; }

    // The outer size the window was designed with, twips: what must fit
    // the screen at the pupils' size.
    static QSize designOuterTwips();

    // The client area, under the menu bar; all controls sit on it.
    QWidget* surface() const;
    // Outer size of the window (frame, title and menu bars), twips.
    float outerWidthTwips() const;
    float outerHeightTwips() const;

    // The side windows while they are open, and the games' state, which
    // outlives their windows.
    Form4* form4() const;
    DD* dd() const;
    const CatchState& catchState() const { return catchGame_.state(); }
    // The classroom mode's lock, when the school's settings ask for it.
    ClassroomLock* classroomLock() const { return lock_; }
    const ContinentState& continentState() const { return continentGame_.state(); }

signals:
    // "Выход" confirmed: the program ends at once.
    void quitRequested();
    // The close box: the program ends with its side windows.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class FormSurface;

    void buildControls();
    void buildMenu();
    void layOut();

    // Showing the steps (Form1Steps.cpp).
    void ClearForm();
    void ShowIntro();
    void TaskL();
    void TaskL2();
    void TaskR();
    void TaskR2();
    void TaskDbl();
    void TaskDbl2();
    void TaskMov();
    // The two button exercises differ only in what these are given.
    void showButtonTask1(const LineControl& line, const QString& name, const QString& task);
    void showButtonTask2(const QString& task, std::int16_t score);
    void showStep(Step step);
    void showOutcome(const Outcome& outcome);
    void syncMenu();
    // Dragging as the pupil's settings say: held, or carried between clicks.
    void applyDrag();
    void putBackCarried();
    void jump(QWidget* target, TargetPlace& place);
    // Hands an input to the run and shows the answer, noting the visit.
    template <typename Operation> void input(Operation&& operation);

    // The class record (Form1Steps.cpp): a line per exercise visit, per
    // catch game won or left, per continent game left; all of them at the
    // end of a pupil's run.
    PupilSession& session() { return services_.session; }
    void noteVisit(const std::optional<VisitLine>& line);
    void writeCatchLine();
    void writeContinentsLine();
    void endRun();

    // Handlers (Form1Steps.cpp).
    void Form_MouseDown(Qt::MouseButton button);
    void Form_Click();
    void Form_DblClick();
    void btnClick_MouseDown(Qt::MouseButton button);
    void lblDblClick_DblClick();
    void lblBox_DragDrop(QWidget* source, QPoint pos);
    void btnNext_Click();
    void mnuBegin_Click();
    void mnuExit_Click();
    void chooseStep(Step step);

    // Side windows (Form1Windows.cpp). Each exists once, without an owner;
    // its close box destroys it and the next command makes it anew.
    void mnuCatch_Click();
    void mnuChoose_Click();
    void mnuRules_Click();
    void mnuAut_Click();
    void presentSideWindow(QWidget* window, bool created);
    // The settings of the pupil now at the computer, for the windows that
    // follow them.
    void applyPupilSettings();
    void deleteSideWindows();
    // The desktop the windows are kept on.
    static const WorkArea& desktop();

    TrainerServices services_;
    PupilRun run_;
    Controls ui_;
    LineControl LineMouse_;
    FormSurface* surface_ = nullptr;
    ClickCarry* carry_ = nullptr;
    ui::WindowPlacer* placer_ = nullptr;
    // Where the running targets stand, in twips, unrounded between jumps.
    TargetPlace btnClickPlace_{1320, 3120};
    TargetPlace lblDblClickPlace_{2520, 2520};

    CatchGame catchGame_;
    ContinentGame continentGame_;
    ExerciseVisits visits_;
    int catchHits_ = 0;          // the catch line due: the hits, or the score at a win
    bool dropsAccepted_ = false; // since the last continents line
    int dropsRefused_ = 0;
    ClassroomLock* lock_ = nullptr; // owned by the window
    QAction* exitSeparator_ = nullptr;
    QPointer<Form4> form4_;
    QPointer<DD> dd_;
    QPointer<Form3> form3_;
    QPointer<Form2> form2_;
    QPointer<FRes> FRes_;
    // The table's rows, kept exactly as long as `FRes` stays open.
    std::shared_ptr<results::ResultsTable> resultsTable_;
};

} // namespace mouse
