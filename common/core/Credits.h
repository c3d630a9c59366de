#pragma once
// Who made the programs and where to reach them: the trainer's "Об авторе"
// window and the games' about windows take every name, line and address from
// here. Change them before a build; nothing else names the authors. Every
// address stays a plain string literal, so that a package build can read them.
//
// The games' link labels are narrow (Label7 of facetap's about window has room
// for about fifteen characters of the e-mail address), so keep those captions
// short. Line breaks are CR LF, as the windows' labels keep them.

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

// The web site: shown as the caption of Label6, opened by it.
inline constexpr char kSiteCaption[] = "mysh.example";
inline constexpr char kSiteAddress[] = "https://mysh.example/";

// The page about the earlier program (facetap's Label3).
inline constexpr char kEarlierProgramPage[] = "https://mysh.example/trainer/";

// The e-mail address: shown as the caption of Label7; the link writes to it.
inline constexpr char kEmail[] = "team@mysh.example";

// The messenger page that adds the team to the visitor's contacts (Picture2).
inline constexpr char kMessengerPage[] = "https://mysh.example/contact/";
inline constexpr char kMessengerToolTip[] =
    " Добавьте команду «Мышкины уроки» в свой список контактов ";

// Shown in the games' about windows where an author's card has a photograph.
inline constexpr char kPortrait[] = ":/pictures/team_emblem.svg";

} // namespace credits
