#pragma once
// The help window: how the trainer works, for the pupil and the teacher.
// Nothing in it reacts; a text longer than the window scrolls.

#include <QWidget>

class CaptionLabel;
class QScrollArea;

namespace mouse {

// The help text, kept in one place.
QString helpText();

class Form3 : public QWidget {
    Q_OBJECT
public:
    // The window deletes itself when closed with its close box.
    explicit Form3(QWidget* parent = nullptr);

    CaptionLabel* Label1() const { return Label1_; }
    CaptionLabel* Label2() const { return Label2_; }
    // The scrolled area that holds `Label2`.
    QScrollArea* textArea() const { return textArea_; }

private:
    CaptionLabel* Label1_ = nullptr;
    CaptionLabel* Label2_ = nullptr;
    QScrollArea* textArea_ = nullptr;
};

} // namespace mouse
