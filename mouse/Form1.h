#pragma once
// The trainer's main window: the menu, the introduction page, the four
// exercises and the current pupil's state. The lessons are not separate
// pages: every control sits on this window and each step shows the ones it
// needs after `ClearForm` has hidden the rest.

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "CatchGame.h"
#include "ContinentGame.h"
#include "JumpRule.h"
#include <array>
#include <cstdint>

class CaptionLabel;
class Clock;
class Dialogs;
class FRes;
class Picture;
class QAction;
class QPushButton;
class RandomSource;
class FormSurface;
class RunningButton;
class Form2;
class Form3;
class Form4;
class DD;

struct TrainerServices {
    Dialogs& dialogs;
    RandomSource& random;
    Clock& clock;
};

namespace results {
struct PupilRecord;
class ResultsTable;
} // namespace results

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

    // The pupil's state. It lives as long as the program.
    QString Tasks;
    std::int16_t L = 0;
    bool LDown = false;
    std::int16_t R = 0;
    bool RDown = false;
    std::int16_t Dbl = 0;
    bool DblDown = false;
    std::int16_t M = 0;
    bool MDown = false;
    QString Nam;
    double Resul = 0.0;
    std::int16_t G1 = 0;
    std::int16_t G2 = 0;

    // Controls.
    CaptionLabel* lblMouseHead = nullptr;
    CaptionLabel* lblMouseDesc = nullptr;
    CaptionLabel* lblTask = nullptr;
    CaptionLabel* lblMouse = nullptr;
    Picture* ImMouse = nullptr;
    LineControl LineMouse;
    RunningButton* btnClick = nullptr;
    CaptionLabel* lblDblClick = nullptr;
    Picture* picMouse = nullptr;
    CaptionLabel* lblBox = nullptr;
    QPushButton* btnNext = nullptr;
    std::array<Picture*, 4> Image1{};

    // Menu.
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

    // The client area, under the menu bar; all controls sit on it.
    QWidget* surface() const;
    // Outer size of the window (frame, title and menu bars), twips.
    float outerWidthTwips() const;
    float outerHeightTwips() const;

    // Event handlers, public so that the drop of a drag can be replayed.
    void lblBoxDragDrop(QWidget* source, QPoint pos);

    // Side windows (Form1Windows.cpp). Each exists once, without an owner;
    // its close box destroys it and the next command makes it anew. The
    // games' state outlives their windows.
    CatchState catchState;
    ContinentState continentState;
    QPointer<Form4> form4;
    QPointer<DD> dd;
    QPointer<Form3> form3;
    QPointer<Form2> form2;
    void showForm4();
    void showDD();
    void showForm3();
    void showForm2();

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
    void deleteSideWindows();
    void showSideWindow(QWidget* window, bool created);

    void ClearForm();
    void NewPupil();
    void ShowIntro();
    void TaskL();
    void TaskL2();
    void TaskR();
    void TaskR2();
    // The left- and right-button exercises differ only in their constants.
    struct ButtonExercise;
    static const ButtonExercise& leftExercise();
    static const ButtonExercise& rightExercise();
    void buttonTask1(const ButtonExercise& e);
    void buttonTask2(const ButtonExercise& e);
    void TaskDbl();
    void TaskDbl2();
    void TaskMov();

    void btnNextClick();
    void formMouseDown(Qt::MouseButton button);
    void formClick();
    void formDblClick();
    void btnClickMouseDown(Qt::MouseButton button);
    void lblDblClickDblClick();
    void exitClick();

    void showSuccess();
    void showError();
    void jump(QWidget* target, TargetPlace& place);

    TrainerServices services_;
    // Where the running targets stand, in twips, unrounded between jumps.
    TargetPlace btnClickPlace_{1320, 3120};
    TargetPlace lblDblClickPlace_{2520, 2520};
    FormSurface* surface_ = nullptr;

    // Results (Form1Results.cpp).
public:
    // "Результаты": works out the pupil's mark into `Resul`, shows the last
    // stored records and this pupil in `FRes`, and appends the pupil's record
    // to res.txt in the working folder.
    void Res();

private:
    // The current pupil's record as it is shown and written.
    results::PupilRecord pupilRecord() const;
    QPointer<FRes> FRes_;
    // The table's rows, kept exactly as long as `FRes` stays open.
    std::shared_ptr<results::ResultsTable> resultsTable_;
};
