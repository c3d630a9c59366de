#pragma once
// The results window: a row of column headers over ten rows of eight cells.
// It has no behaviour of its own and keeps no data: it shows the rows the
// main window's `Res` gives it. Closing it destroys it.

#include "CaptionLabel.h"

#include <QWidget>
#include <array>

namespace mouse {

// A cell of the table. A text wider than the cell is cut short with "…" and
// shown whole in the cell's tooltip, so a long name cannot spill over into
// the row below or hide the numbers.
class ResultCell final : public CaptionLabel {
    Q_OBJECT
public:
    using CaptionLabel::CaptionLabel;

    // The text as it stands in the cell.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class FRes final : public QWidget {
    Q_OBJECT
public:
    explicit FRes(QWidget* parent = nullptr);

    CaptionLabel* lblFIO = nullptr;
    CaptionLabel* lblLeft = nullptr;
    CaptionLabel* lblRight = nullptr;
    CaptionLabel* lblDouble = nullptr;
    CaptionLabel* lblMove = nullptr;
    CaptionLabel* lblGame1 = nullptr;
    CaptionLabel* lblGame2 = nullptr;
    CaptionLabel* lblTotal = nullptr;

    // The cells by column, index 0 the top row.
    std::array<CaptionLabel*, 10> Label1{};
    std::array<CaptionLabel*, 10> Label2{};
    std::array<CaptionLabel*, 10> Label3{};
    std::array<CaptionLabel*, 10> Label4{};
    std::array<CaptionLabel*, 10> Label5{};
    std::array<CaptionLabel*, 10> Label6{};
    std::array<CaptionLabel*, 10> Label7{};
    std::array<CaptionLabel*, 10> Label8{};

    // The eight columns in order.
    std::array<std::array<CaptionLabel*, 10>*, 8> columns();

    // Shows the texts of one row, name first, total last.
    void showRow(int row, const std::array<QString, 8>& cells);
};

} // namespace mouse
