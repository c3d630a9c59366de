#pragma once
// The games' about window: the authors' card with its links. Built once and
// given each program's own variant (texts, sizes, icon, Label3 or not).
//
// Use in a game window (pathtrace's, for example):
//   QPointer<about> aboutWindow_;                          // member: the one window
//   AboutState& aboutState_;                               // owned by main, lives on
//   about::showOnce(aboutWindow_, pathtraceAbout(), aboutState_, browsers_); // "Помощь"
//   about::unload(aboutWindow_);                           // in the game window's closeEvent
//   main: AboutState state; links::DesktopBrowserFactory browsers(dialogs);

#include "AboutVariant.h"
#include "LinkOpener.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class CaptionLabel;
class Picture;

// The window's browser outlives the window: made at the first link click,
// kept when the window is closed and shown again, until the program ends.
struct AboutState {
    std::unique_ptr<links::Browser> Browser;
};

class about : public QWidget {
    Q_OBJECT
public:
    about(const AboutVariant& variant, AboutState& state, links::BrowserFactory& browsers);

    // Shows the program's one about window without an owner: made and centred
    // on the screen when it is not loaded, brought up when it is.
    static about* showOnce(QPointer<about>& window, const AboutVariant& variant, AboutState& state,
                           links::BrowserFactory& browsers);
    // Closes the window if it is loaded.
    static void unload(QPointer<about>& window);

    // Addresses behind the links.
    static QString messengerAddress();      // Picture2
    static QString earlierProgramAddress(); // Label3
    static QString siteAddress();           // Label6
    static QString mailAddress();           // Label7, a mailto address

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

    AboutState& state_;
    links::BrowserFactory& browsers_;
};
