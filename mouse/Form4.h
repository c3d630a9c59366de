#pragma once
// The catch game: a mouse picture crawls across the window in rows and the
// pupil clicks it; five hits win and make the window flash.

#include "CatchGame.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

class CaptionLabel;
class Picture;
class QAction;

class Form4 : public QMainWindow {
    Q_OBJECT
public:
    // `state` and `writeG1` belong to the program and outlive the window;
    // `writeG1` receives the score at the winning hit. The window deletes
    // itself when closed with its close box.
    Form4(CatchState& state, std::function<void(std::int16_t)> writeG1, QWidget* parent = nullptr);
    ~Form4() override;

    // Sum, col and Total.
    CatchState& state;

    Picture* pic = nullptr;
    std::array<Picture*, 5> Image1{};
    Picture* imSuc = nullptr;
    CaptionLabel* lblSuccess = nullptr;
    QTimer Timer1; // movement
    QTimer Timer2; // victory colours
    QAction* mnuNew = nullptr;
    QAction* mnuExit = nullptr;

    // The client area, under the menu bar.
    QWidget* surface() const { return surface_; }
    // Where the target stands, twips, unrounded between steps.
    CatchPos picPlace() const { return picPlace_; }

    void NewGame();

public slots:
    void Timer1Timer();
    void Timer2Timer();

private:
    void buildControls();
    void buildMenu();
    void picClick(Qt::MouseButton button);
    void ShowVictory();
    void setBackground(std::uint32_t bgr);
    void placePic(CatchPos place);

    std::function<void(std::int16_t)> writeG1_;
    QWidget* surface_ = nullptr;
    CatchPos picPlace_{0, 0};
};
