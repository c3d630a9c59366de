#pragma once
// Who made the programs: the trainer's "Об авторе" window and the games' about
// windows take every name and line from here. Change them before a build;
// nothing else names the authors.
//
// Line breaks are CR LF, as the windows' labels keep them.

namespace credits {

// The authors: the caption of the games' about windows, and the name under the
// heading line of the trainer's window.
inline constexpr char kAuthor[] = "Команда «Мышкины уроки»";

// The trainer's window: the heading line above the name, one line of what the
// team does and one line of credit (each must stay on one line there), and the
// picture beside the heading, drawn for this program (69 × 64 pixels).
inline constexpr char kAuthorHeading[] = "Автор программы";
inline constexpr char kRole[] = "Учебные программы для начальной школы";
inline constexpr char kCredit[] = "Все рисунки сделаны для этой программы";
inline constexpr char kPicture[] = ":/mouse/pictures/team_badge.svg";

// The addresses behind the links (the site, the earlier program's page, the
// e-mail address, the messenger page) are not kept here: they are given when
// the suite is built (see CreditAddresses.h).

// Shown over the messenger picture (Picture2) when it leads somewhere.
inline constexpr char kMessengerToolTip[] =
    " Добавьте команду «Мышкины уроки» в свой список контактов ";

// Shown in the games' about windows where an author's card has a photograph.
inline constexpr char kPortrait[] = ":/pictures/team_emblem.svg";

} // namespace credits
