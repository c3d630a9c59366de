#pragma once
// Stand-ins with Cyrillic glyphs for the font families the windows and
// pictures were designed with. Needs QtGui only, so that the rules' tests and
// the journal's PDF export get the same faces as the windows.

namespace fonts {

// Call once, after the application object exists.
void insertSubstitutions();

} // namespace fonts
