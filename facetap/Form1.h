#pragma once
// The face-click game window: a face pops up every three seconds, thirty
// times; a left press on it scores. Covers the desktop's work area.

#include "LinkOpener.h"
#include "about.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CaptionLabel;
class Clock;
class Dialogs;
class Picture;
class QPushButton;
class RandomSource;
class WorkArea;

namespace facetap {

// What the window is given by the program.
struct Services {
    Dialogs& dialogs;
    RandomSource& random;
    Clock& clock;
    WorkArea& workArea;
    links::BrowserFactory& browsers;
    AboutState& aboutState;     // the about window's browser, kept for the program's life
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
    QTimer Timer1;                    // one placement per tick
    QTimer Timer2;
    QTimer Timer3; // face animation

    int hits() const { return Hits; }
    int turns() const { return Turns; }
    int frame() const { return Frame; }
    std::int32_t faceX() const { return FaceX; }
    std::int32_t faceY() const { return FaceY; }
    std::int32_t areaW() const { return AreaW; }
    std::int32_t areaH() const { return AreaH; }
    QString mark() const { return Mark; }
    QString verdict() const { return Verdict; }
    about* aboutWindow() const { return aboutWindow_; }
    QRect fittedArea() const { return fit_; }

public slots:
    void onCommand1Click();
    void onCommand2Click();
    void onLabel6Click();
    // button: 1 left, 2 right, 4 middle, added up for buttons held together.
    void onImage1MouseDown(int index, int button);
    void onTimer1();
    void onTimer2();
    void onTimer3();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void applyFit();
    void warnCheating();
    void endGame();

    Services services_;
    QPointer<about> aboutWindow_;
    std::unique_ptr<links::Browser> Browser; // this window's own, for Label6
    QRect fit_;                              // the work area, pixels
    int refits_ = 0;
    bool warningPending_ = false;
    bool closed_ = false;

    std::int16_t Hits = 0;
    std::int16_t Turns = 0;
    std::int16_t Frame = 0;
    std::int32_t FaceX = 0;
    std::int32_t FaceY = 0;
    std::int32_t AreaW = 0;
    std::int32_t AreaH = 0;
    QString Mark;
    QString Verdict;
};

} // namespace facetap
