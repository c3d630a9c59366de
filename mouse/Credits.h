#pragma once
// The texts of the "Об авторе" window, in one place so they can be changed
// before a build. Line breaks are CR LF, as the window's labels keep them.

namespace credits {

// First label: the heading line, then who made the program.
inline constexpr char kAuthorHeading[] = "Автор программы";
inline constexpr char kAuthor[] = "Команда «Мышкины уроки»";
// Second label: one line, what the team does.
inline constexpr char kRole[] = "Учебные программы для начальной школы";
// Third label: one line of credit.
inline constexpr char kCredit[] = "Все рисунки сделаны для этой программы";
// Picture beside the heading, drawn for this program (69 × 64 pixels).
inline constexpr char kPicture[] = ":/mouse/pictures/team_badge.svg";

} // namespace credits
