#pragma once
// Where the journal finds the guide for teachers: the installed copy first;
// else the build folder's, beside the program; else the copy built into the
// program, written out to a file that the desktop's browser can open.

#include <QString>

namespace journal {

struct GuidePlaces {
    QString installed;     // where the package puts it
    QString besideProgram; // where the build puts it, next to the program
    QString builtIn;       // the program's own copy, a resource
    QString writtenOut;    // where the built-in copy is written out for the browser
};

// The running program's places.
GuidePlaces programGuidePlaces();

// The guide's file, from the first place that has it; empty when none does.
// The built-in copy is written out only when the file there differs from it.
QString findGuide(const GuidePlaces& places);

} // namespace journal
