#pragma once
// The path game's window: a blue field with the start label, the help label
// and the growing path. The window shows the picture the scene draws and
// tests each pointer movement against that same picture.

#include "AboutWindow.h"
#include "PathGame.h"
#include "Scene.h"

#include <QPointer>
#include <QWidget>

class CaptionLabel;
class ClassroomLock;
class Dialogs;
class PupilSession;
class QTimer;
class WorkArea;

namespace ui {
class WindowPlacer;
}

namespace pathtrace {

// What the window is given by the program. The about window's state and
// browsers belong to the program: they outlive this window and the about
// window alike.
struct Services {
    Dialogs& dialogs;
    WorkArea& workArea;
    links::BrowserFactory& browsers;
    AboutState& aboutState;
    PupilSession& session; // the results folder and the class record
};

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Services services);
    ~Form1() override;

    CaptionLabel* Label1 = nullptr; // the start label, clickable while idle
    CaptionLabel* Label5 = nullptr; // "Помощь"
    QTimer* Timer1 = nullptr;       // the blinking, every 500 ms

    int playing() const { return game_.playing(); }
    int step() const { return game_.step(); }
    // The picture as shown now; movement tests read it.
    const QImage& shownImage() const { return scene_.image(); }
    // The outer rectangle the window keeps, frame included.
    QRect placedOuter() const;
    // The outer size the window was designed with, twips: what must fit the
    // screen at the pupils' size.
    static QSize designOuterTwips();

    static QString winMessage();
    static QString winTitle();

    // The about window while it is loaded.
    AboutWindow* aboutWindow() const { return aboutWindow_; }
    // The classroom mode's lock, when the school's settings ask for it.
    ClassroomLock* classroomLock() const { return lock_; }

public slots:
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Label1_Click();
    void Label5_Click();
    void Form_MouseMove(QPoint pos);
    void Form_Unload();
    // Draws the view and brings the labels in line with it.
    void draw(const View& view);
    // Draws the view an input led to, if it differs from the one shown.
    void showView(const View& view);
    void writeLine(const std::optional<PathLine>& line);

    Services services_;
    QPointer<AboutWindow> aboutWindow_;
    ui::WindowPlacer* placer_ = nullptr;
    ClassroomLock* lock_ = nullptr; // the classroom mode's, owned by the window
    PathGame game_;
    PathTally tally_;
    View shown_; // the view drawn last
    Scene scene_;
    bool winShowing_ = false;
};

} // namespace pathtrace
