#pragma once
// Puts a top-level window where its program wants it, frame included, and
// keeps it there. The frame's size is known only after the window manager has
// framed the shown window, which Qt reports with a move event (the corner may
// not even have changed): the window is placed again then.

#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>

class QWidget;
class WorkArea;

namespace ui {

class WindowPlacer final : public QObject {
    Q_OBJECT
public:
    // The outer rectangle the window must take, given its frame and the work
    // area. With Size::Fit the client area is sized so the outer rectangle is
    // exactly that; with Size::Keep only its corner counts.
    using Place = std::function<QRect(const QMargins& frame, const QRect& workArea)>;
    enum class Size { Keep, Fit };
    // Movable: placed when shown and when its frame becomes known; the user may
    // move it. Pinned: also put back whenever it is moved away.
    enum class Moves { Movable, Pinned };

    WindowPlacer(QWidget* window, const WorkArea& desktop, Place place, Size size, Moves moves);

    // Places the window now, with the frame as far as it is known.
    void apply();
    // Runs after every placement, with the window's new client size.
    void setOnPlaced(std::function<void(const QSize& client)> placed) {
        placed_ = std::move(placed);
    }

    QRect outer() const { return outer_; }
    QMargins frame() const { return frame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLater();

    QWidget* window_;
    const WorkArea& desktop_;
    Place place_;
    Size size_;
    Moves moves_;
    std::function<void(const QSize&)> placed_;
    QRect outer_;
    QMargins frame_;
    int retries_ = 0;
    bool queued_ = false;
};

// Leaves `window` where the desktop puts it, but where it does not fit the
// work area, moves it so that its title bar and top-left corner stay on it.
WindowPlacer* keepTitleBarOnScreen(QWidget* window, const WorkArea& desktop);

// Centres `window`, frame included, on the work area at its present client
// size, again once the frame is known.
WindowPlacer* centre(QWidget* window, const WorkArea& desktop, WindowPlacer::Moves moves);

} // namespace ui
