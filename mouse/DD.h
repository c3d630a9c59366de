#pragma once
// The continent game: twelve flags are dragged onto the areas of their
// continents; every accepted drop counts towards the main window's `G2`.

#include "ContinentGame.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class CaptionLabel;
class Picture;

class DD : public QWidget {
    Q_OBJECT
public:
    // `state` and `writeG2` belong to the program and outlive the window.
    // The window deletes itself when closed with its close box.
    DD(ContinentState& state, std::function<void(std::int16_t)> writeG2, QWidget* parent = nullptr);
    ~DD() override;

    // `n`, the accepted drops.
    ContinentState& state;

    // 0 Denmark, 1 Finland, 2 Germany, 3 Italy, 4 Japan, 5 Norway, 6 Russia,
    // 7 Sweden, 8 Turkey, 9 United Kingdom, 10 Canada, 11 United States.
    std::array<Picture*, kFlagCount> Picture1{};
    CaptionLabel* Label1 = nullptr; // "Северная Америка"
    CaptionLabel* Label2 = nullptr; // "Европа"
    CaptionLabel* Label3 = nullptr; // "Азия"

    // The index of one of this window's flags, or -1 for any other widget.
    int flagIndex(const QWidget* widget) const;

    // Turns the count into the main window's mark.
    void Tota();

private:
    CaptionLabel* makeArea(Area area, const QString& name, const QString& caption, double left,
                           double width);
    void areaDragDrop(Area area, CaptionLabel* label, QWidget* source, QPoint pos);

    std::function<void(std::int16_t)> writeG2_;
};
