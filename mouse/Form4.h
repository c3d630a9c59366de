#pragma once
// The catch game: a mouse picture crawls across the window in rows and the
// pupil clicks it; five hits win and make the window flash.

#include "CatchGame.h"
#include "PupilSettings.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

class CaptionLabel;
class Picture;
class QAction;

namespace mouse {

class Form4 : public QMainWindow {
    Q_OBJECT
public:
    // `game` and `hit` belong to the program and outlive the window; `hit`
    // is told every click on the target, the win with the score for `G1`
    // included. The window deletes itself when closed with its close box.
    Form4(CatchGame& game, std::function<void(const CatchOutcome&)> hit, QWidget* parent = nullptr);
    ~Form4() override;

    // Sum, col and Total.
    const CatchState& state() const { return game_.state(); }

    Picture* pic() const { return pic_; }
    Picture* Image1(std::size_t i) const { return Image1_.at(i); }
    Picture* imSuc() const { return imSuc_; }
    CaptionLabel* lblSuccess() const { return lblSuccess_; }
    QTimer* Timer1() const { return Timer1_; } // movement
    QTimer* Timer2() const { return Timer2_; } // victory colours
    QAction* mnuNew() const { return mnuNew_; }
    QAction* mnuExit() const { return mnuExit_; }

    // The client area, under the menu bar.
    QWidget* surface() const { return surface_; }
    // Where the target stands, twips, unrounded between steps.
    CatchPos picPlace() const { return game_.place(); }

    void NewGame();
    // The movement at the pupil's pace; the victory colours keep theirs.
    void setPace(const pupilsettings::Settings& settings);

public slots:
    void Timer1_Timer();
    void Timer2_Timer();

private:
    void buildControls();
    void buildMenu();
    void pic_Click(Qt::MouseButton button);
    void showOutcome(const CatchOutcome& outcome);

    CatchGame& game_;
    Picture* pic_ = nullptr;
    std::array<Picture*, 5> Image1_{};
    Picture* imSuc_ = nullptr;
    CaptionLabel* lblSuccess_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QAction* mnuNew_ = nullptr;
    QAction* mnuExit_ = nullptr;
    std::function<void(const CatchOutcome&)> hit_;
    QWidget* surface_ = nullptr;
};

} // namespace mouse
