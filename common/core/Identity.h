#pragma once
// Who the programs are to the desktop: organisation and application names for
// settings, and the version shown by --version.

namespace identity {

inline constexpr char kOrganisation[] = "MouseSkills";
inline constexpr char kVersion[] = "1.0";

} // namespace identity
