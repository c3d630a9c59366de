#pragma once
// What differs between the about windows of the two games: size, icon,
// texts and the places of the controls (all in twips), and whether the
// paragraph carries the extra link Label3.

#include "Units.h"

#include <QtCore/QString>
#include <optional>

using units::TwipsRect;

struct AboutVariant {
    int clientWidth = 0; // twips
    int clientHeight = 0;
    QString iconPath;
    TwipsRect picture2;
    TwipsRect label1;
    QString label1Caption;
    std::optional<TwipsRect> label3; // the link over Label1's words
    TwipsRect label2;
    QString label2Caption;
    TwipsRect label5;
    TwipsRect label7;
    TwipsRect label4;
    QString label4Caption;
    TwipsRect label6;
};

AboutVariant facetapAbout();
AboutVariant pathtraceAbout();

namespace abouttext {
// Texts both windows share.
extern const QString kFeedback;     // Label5
extern const QString kEmailTip;     // Label7
extern const QString kSiteTip;      // Label6, also the game window's site link
extern const QString kEarlierLabel; // Label3
extern const QString kEarlierTip;
} // namespace abouttext
