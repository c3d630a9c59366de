#pragma once
// The about window: who made the program, with a small picture.

#include <QWidget>

class CaptionLabel;
class Picture;

namespace mouse {

class Form2 : public QWidget {
    Q_OBJECT
public:
    // The window deletes itself when closed with its close box.
    explicit Form2(QWidget* parent = nullptr);

    CaptionLabel* Label1() const { return Label1_; }
    CaptionLabel* Label2() const { return Label2_; }
    CaptionLabel* Label3() const { return Label3_; }
    Picture* Picture1() const { return Picture1_; }

private:
    CaptionLabel* Label1_ = nullptr;
    CaptionLabel* Label2_ = nullptr;
    CaptionLabel* Label3_ = nullptr;
    Picture* Picture1_ = nullptr;
};

} // namespace mouse
