#pragma once
// The help window: a page of rules text, nothing that reacts.

#include <QWidget>

class CaptionLabel;

class Form3 : public QWidget {
    Q_OBJECT
public:
    // The window deletes itself when closed with its close box.
    explicit Form3(QWidget* parent = nullptr);

    CaptionLabel* Label1 = nullptr;
    CaptionLabel* Label2 = nullptr;
};
