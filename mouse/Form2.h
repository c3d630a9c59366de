#pragma once
// The about window: who made the program, with a small picture.

#include <QWidget>

class CaptionLabel;
class Picture;

class Form2 : public QWidget {
    Q_OBJECT
public:
    // The window deletes itself when closed with its close box.
    explicit Form2(QWidget* parent = nullptr);

    CaptionLabel* Label1 = nullptr;
    CaptionLabel* Label2 = nullptr;
    CaptionLabel* Label3 = nullptr;
    Picture* Picture1 = nullptr;
};
