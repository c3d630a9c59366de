#pragma once
// The face-click game window: a face pops up every three seconds, thirty
// times; a left press on it scores. Covers the desktop's work area, frame
// included. The game itself is FaceGame; the window shows what it says.

#include "AboutWindow.h"
#include "FaceGame.h"
#include "LinkOpener.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class CaptionLabel;
class ClassroomLock;
class Clock;
class Dialogs;
class Picture;
class PupilSession;
class QPushButton;
class QTimer;
class RandomSource;
class WorkArea;

namespace ui {
class WindowPlacer;
}

namespace facetap {

// What the window is given by the program.
struct Services {
    Dialogs& dialogs;
    RandomSource& random;
    Clock& clock;
    WorkArea& workArea;
    links::BrowserFactory& browsers;
    AboutState& aboutState;     // the about window's browser, kept for the program's life
    PupilSession& session;      // the results folder and the class record
    std::function<void()> quit; // ends the program
};

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Services services);
    ~Form1() override;

    QPushButton* Command1 = nullptr;  // "Старт"
    QPushButton* Command2 = nullptr;  // "Помощь"
    CaptionLabel* Label6 = nullptr;   // the site link, under Command2
    std::array<Picture*, 3> Image1{}; // two grin pictures and the red face
    QTimer* Timer1 = nullptr;         // one placement per tick
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr; // face animation

    const FaceGame& game() const { return game_; }
    AboutWindow* aboutWindow() const { return aboutWindow_; }
    // The classroom mode's lock, when the school's settings ask for it.
    ClassroomLock* classroomLock() const { return lock_; }
    // The outer rectangle the window keeps, frame included.
    QRect placedOuter() const;
    // The outer size the window was designed with, twips: what must fit the
    // screen at the pupils' size, although the window then fills it.
    static QSize designOuterTwips();

    // The "Старт" button's own colours: its background is fixed, so is its text.
    static QColor startBackground();
    static QColor startText();

public slots:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A press beside the faces and the buttons.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void Command1_Click();
    void Command2_Click();
    void Label6_Click();
    void Image1_MouseDown(int index, int buttons);
    void warnCheating();
    void showResult(const Result& result);
    // The class record's line of a game, ended or left.
    void writeGame(int hits, std::optional<int> mark, int errors);
    // Brings the controls and timers in line with what the game says.
    void showView(const View& view);
    void apply(const Outcome& outcome);
    // The turns at the pupil's pace: the one place the pace is applied.
    void applyPace();

    Services services_;
    FaceGame game_;
    QPointer<AboutWindow> aboutWindow_;
    std::unique_ptr<links::Browser> Browser; // this window's own, for Label6
    ui::WindowPlacer* placer_ = nullptr;
    ClassroomLock* lock_ = nullptr; // owned by the window
    // In the classroom mode "Нет" ends the pupil's run; "Старт" begins the
    // next pupil's.
    bool nextPupil_ = false;
    bool warningPending_ = false;
    bool closed_ = false;
    std::int64_t gameStartMs_ = 0; // when the game running began
};

} // namespace facetap
