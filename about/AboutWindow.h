#pragma once
// The games' about window: the authors' card with its links. Built once and
// given each program's own variant (texts, sizes, icon, Label3 or not).
//
// Use in a game window (pathtrace's, for example):
//   QPointer<AboutWindow> aboutWindow_;          // member: the one window
//   AboutWindow::showOnce(aboutWindow_, pathtraceAbout(), services);  // "Помощь"
//   AboutWindow::unload(aboutWindow_);           // when the game window unloads

#include "AboutVariant.h"
#include "CreditAddresses.h"
#include "LinkOpener.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class CaptionLabel;
class Picture;
class WorkArea;

// The window's browser outlives the window: made at the first link click,
// kept when the window is closed and shown again, until the program ends.
// The addresses behind the links are the build's unless the program says
// otherwise.
struct AboutState {
    std::unique_ptr<links::Browser> Browser;
    credits::Addresses addresses = credits::Addresses::ofBuild();
};

// What the about window is given; all of it belongs to the program.
struct AboutServices {
    AboutState& state;
    links::BrowserFactory& browsers;
    const WorkArea& workArea; // centred on it, frame included
};

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    AboutWindow(const AboutVariant& variant, AboutServices services);

    // Shows the program's one about window without an owner: made and centred
    // on the work area when it is not loaded, brought up when it is.
    static AboutWindow* showOnce(QPointer<AboutWindow>& window, const AboutVariant& variant,
                                 AboutServices services);
    // Closes the window if it is loaded.
    static void unload(QPointer<AboutWindow>& window);

    // The card's own colours: fixed, so that its blue links stay readable
    // under a dark desktop theme.
    static QColor background();
    static QColor textColour();
    static QColor linkColour();

    Picture* Picture2 = nullptr;
    CaptionLabel* Label1 = nullptr;
    CaptionLabel* Label2 = nullptr;
    CaptionLabel* Label3 = nullptr; // facetap only
    CaptionLabel* Label4 = nullptr;
    CaptionLabel* Label5 = nullptr;
    CaptionLabel* Label6 = nullptr;
    CaptionLabel* Label7 = nullptr;

private:
    CaptionLabel* makeLabel(const QString& name, const TwipsRect& place, const QString& caption);
    void makeLink(CaptionLabel* label, const QString& address, const QString& toolTip);
    void placeOverWords(CaptionLabel* link, const CaptionLabel* paragraph, const QString& words,
                        const TwipsRect& fallback);
    void placeAfterText(CaptionLabel* link, const CaptionLabel* paragraph,
                        const TwipsRect& fallback);
    void keepBelow(const CaptionLabel* above, std::initializer_list<CaptionLabel*> row);

    AboutServices services_;
};
