#pragma once
// Who made the games and where to reach them: the caption of the about
// windows, their links and the picture in place of a portrait. Change these
// before a build; nothing else names the authors.
//
// The link labels are narrow (Label7 of facetap's window has room for about
// fifteen characters of the e-mail address), so keep the captions short.

#include <QtCore/QString>

namespace credits {

inline const QString kAuthorName = QStringLiteral("Команда «Мышкины уроки»");

// The web site: shown as the caption of Label6, opened by it.
inline const QString kSiteCaption = QStringLiteral("mysh.example");
inline const QString kSiteAddress = QStringLiteral("https://mysh.example/");

// The page about the earlier program (facetap's Label3).
inline const QString kEarlierProgramPage = QStringLiteral("https://mysh.example/trainer/");

// The e-mail address: shown as the caption of Label7; the link writes to it.
inline const QString kEmail = QStringLiteral("team@mysh.example");

// The messenger page that adds the team to the visitor's contacts (Picture2).
inline const QString kMessengerPage = QStringLiteral("https://mysh.example/contact/");
inline const QString kMessengerToolTip =
    QStringLiteral(" Добавьте команду «Мышкины уроки» в свой список контактов ");

// Shown where an author's card has a photograph.
inline const QString kPortrait = QStringLiteral(":/pictures/team_emblem.svg");

} // namespace credits
