#pragma once
// Settings for young and motor-impaired pupils: bigger windows, a slower
// pace, a longer double click, dragging without holding the button, and the
// locked classroom mode. Everything is off by default: without a setting the
// programs behave exactly as designed.
//
// They come from two files only, never from the user's own configuration:
// the [pupils] section of the school's system-wide file
// (/etc/xdg/MouseSkills/mouseskills.conf), then the class folder's
// settings.ini, whose [pupils] section is for the whole class,
// [computer:NAME] for one computer and [pupil:NAME] for one pupil of the
// class list; the most specific wins. The classroom mode is taken from the
// system-wide file only: pupils can write into a shared class folder.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>

namespace pupilsettings {

inline constexpr char kClassFileName[] = "settings.ini";
inline constexpr char kPupilsSection[] = "pupils";
inline constexpr char kComputerPrefix[] = "computer:";
inline constexpr char kPupilPrefix[] = "pupil:";
// A settings file is a few hundred bytes; a huge file is not one.
inline constexpr qsizetype kMaxFileBytes = 64 * 1024;

// The sizes a window may be shown at, per cent of the design.
inline constexpr std::array<int, 5> kSizes{100, 125, 150, 175, 200};
// How many times slower the moving and time-limiting timers run, in tenths.
inline constexpr std::array<int, 6> kPaces{10, 15, 20, 30, 50, 100};
// Double-click intervals that may replace the desktop's, in milliseconds.
inline constexpr std::array<int, 4> kDoubleClicks{600, 800, 1000, 1500};

enum class Drag {
    Hold,  // press, move and release, as designed
    Click, // the first click picks the picture up, the second puts it down
};

struct Settings {
    int size = 100;        // per cent, one of kSizes
    int paceTenths = 10;   // one of kPaces
    int doubleClickMs = 0; // 0: the desktop's interval
    Drag drag = Drag::Hold;
    bool kiosk = false;

    double scale() const { return size / 100.0; }
    double pace() const { return paceTenths / 10.0; }
    bool operator==(const Settings&) const = default;
};

// What one section of a file sets; what it leaves unset stays as the less
// specific sections have it.
struct Section {
    QString header; // "pupils", "computer:PC-07", "pupil:Иванов Петя"
    std::optional<int> size;
    std::optional<int> paceTenths;
    std::optional<int> doubleClickMs;
    std::optional<Drag> drag;
    std::optional<bool> kiosk;

    bool isEmpty() const { return !size && !paceTenths && !doubleClickMs && !drag && !kiosk; }
};

struct File {
    QList<Section> sections; // in the file's order
    QStringList warnings;    // one line each: what was ignored and why
};

// Reads a settings file's text (UTF-8, a byte-order mark skipped). `label`
// names the file in the warnings. An unknown section, key or value is left
// out with a warning; the rest of the file still counts.
File parse(const QByteArray& bytes, const QString& label);
// Reads the file at `path`: a regular file only, its first kMaxFileBytes. A
// missing file is an empty one, without a warning.
File read(const QString& path);
// The text of `file`, as `parse` reads it back.
QByteArray write(const File& file);

// The section with this header (compared as `sameName` does), or null.
const Section* find(const File& file, const QString& header);
Section* find(File& file, const QString& header);

// The system-wide file, as the school's setting names it.
QString systemFilePath();

// Settings made from the system-wide file and a class's file for this
// computer and this pupil (empty: no pupil yet). `warnings` gets one line for
// everything ignored, such as a classroom mode asked for by a class.
Settings resolve(const File& system, const File& classFile, const QString& computer,
                 const QString& pupil, QStringList* warnings = nullptr);

// Whether two names are one pupil's (or one computer's): case, blanks, ё and
// е, and the order of the words do not count.
bool sameName(const QString& a, const QString& b);

// The non-default settings, as results.csv records them with each line:
// "size=150;pace=2;doubleclick=800;drag=click"; empty when all are default.
QString recordText(const Settings& settings);

// A designed interval of a timer that moves something or limits time, run
// at the pupil's pace.
int pacedInterval(int designMs, const Settings& settings);

// A window's outer size in twips at 100 %, from its client area in twips: a
// fixed single border of 4 pixels each side, a title bar of 23 and, for a
// main window, a menu bar of 20, as the windows were designed on.
QSize designOuter(QSize clientTwips, bool menuBar);

// The largest listed size, no larger than `wanted`, at which a window of
// `designOuter` (its outer size at 100 %) fits into `workArea`; 100 when
// none fits.
int fittingSize(int wanted, QSize designOuter, QSize workArea);

} // namespace pupilsettings
