#pragma once
// The continent game: twelve flags are dragged onto the areas of their
// continents; every accepted drop counts towards the main window's `G2`.

#include "ContinentGame.h"
#include "PupilSettings.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class CaptionLabel;
class ClickCarry;
class Picture;

namespace mouse {

class DD : public QWidget {
    Q_OBJECT
public:
    // `game` and `dropped` belong to the program and outlive the window;
    // `dropped` is told every drop of a flag, refused ones and the mark for
    // `G2` included. The window deletes itself when closed with its close box.
    DD(ContinentGame& game, std::function<void(const DropOutcome&)> dropped,
       QWidget* parent = nullptr);
    ~DD() override;

    // `n`, the accepted drops.
    const ContinentState& state() const { return game_.state(); }

    // 0 Denmark, 1 Finland, 2 Germany, 3 Italy, 4 Japan, 5 Norway, 6 Russia,
    // 7 Sweden, 8 Turkey, 9 United Kingdom, 10 Canada, 11 United States.
    Picture* Picture1(std::size_t i) const { return Picture1_.at(i); }
    CaptionLabel* Label1() const { return Label1_; } // "Северная Америка"
    CaptionLabel* Label2() const { return Label2_; } // "Европа"
    CaptionLabel* Label3() const { return Label3_; } // "Азия"

    // The index of one of this window's flags, or -1 for any other widget.
    int flagIndex(const QWidget* widget) const;

    // How the flags are dragged: held (as designed) or carried between two
    // clicks. Changing it puts a carried flag back.
    void setDrag(pupilsettings::Drag drag);
    // Puts a flag carried between two clicks back where it was.
    void putBack();

private:
    CaptionLabel* makeArea(Area area, const QString& name, const QString& caption, double left,
                           double width);
    // The drop handler of the three areas.
    void Label_DragDrop(Area area, CaptionLabel* label, QWidget* source, QPoint pos);

    // Shows a drop's outcome and hands it to the program.
    void Tota(const DropOutcome& outcome, CaptionLabel* label, QWidget* source, QPoint pos);

    ContinentGame& game_;
    ClickCarry* carry_ = nullptr;
    std::array<Picture*, kFlagCount> Picture1_{};
    CaptionLabel* Label1_ = nullptr;
    CaptionLabel* Label2_ = nullptr;
    CaptionLabel* Label3_ = nullptr;
    std::function<void(const DropOutcome&)> dropped_;
};

} // namespace mouse
