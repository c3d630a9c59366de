#pragma once
// Where the about windows' links lead. The addresses are given when the suite
// is built (scripts/package --homepage URL --email ADDRESS, and optionally the
// earlier program's page and the messenger page); an address that was not
// given is no link: its control keeps its caption or picture and does nothing.

#include <QString>

namespace credits {

struct Addresses {
    QString site;           // the project's home page (Label6)
    QString email;          // the team's e-mail address (Label7), without mailto:
    QString earlierProgram; // the page about the earlier program (facetap's Label3)
    QString messenger;      // the messenger page (Picture2)

    // The addresses this build was given.
    static Addresses ofBuild();

    // The site as its label shows it: without the scheme and the final slash.
    QString siteCaption() const;
    // The address the e-mail link opens; empty without an e-mail address.
    QString mailAddress() const;
};

} // namespace credits
