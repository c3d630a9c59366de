#pragma once
// The command line every program shares: --help and --version, answered
// before the application object exists, so they need no display; an unknown
// option is refused with exit code 2; a window program without a display
// says so in Russian and ends with exit code 1 instead of aborting.
// The pupil programs run on X11 (XWayland under Wayland) unless the platform
// is chosen otherwise.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCommandLineOption;
class QCommandLineParser;

namespace cli {

struct Program {
    const char* applicationId; // also the window class and the desktop entry's name
    QString description;       // the first lines of --help
    bool resultsOptions;       // --from-menu and --folder
};

const Program& trainer();
const Program& faceTap();
const Program& pathTrace();

// What the environment says about the display.
struct Environment {
    QString qpaPlatform;    // QT_QPA_PLATFORM
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
    static Environment current();
};

// The outcome of reading the command line; exitCode < 0 means: start.
struct Outcome {
    int exitCode = -1;
    QString out;         // for standard output
    QString err;         // for standard error
    QString platform;    // the platform to ask Qt for, when none was chosen
    QString displayName; // the X display to check, when the platform is xcb
    bool fromMenu = false;
    QString folder;
};

// Reads `arguments` (the program's name first) without touching the
// display. Leaves it to the caller to check that an X display answers.
Outcome parse(const QStringList& arguments, const Program& program, const Environment& env);

// For a program that reads its own options (with addQtOptions): whether a
// window can open, as parse() decides it. Returns `outcome`, or exit code 1
// and the message. With preferX11 and no platform chosen, asks for xcb.
Outcome checkDisplay(const QString& command, const QCommandLineParser& parser,
                     const Environment& env, bool preferX11, Outcome outcome = {});

// A command line that cannot be obeyed: exit code 2 and `what` (no final
// point) with a pointer to --help, on standard error.
Outcome refuse(const QString& command, const QString& what);

// --help and --version, the same in every program.
QCommandLineOption helpOption();
QCommandLineOption versionOption();

// A positional argument as --help shows it.
struct Argument {
    QString name;        // in the list of arguments
    QString syntax;      // in the usage line, e.g. "[ФАЙЛ...]"
    QString description; // may hold line breaks
};

// The --help text every program prints: the usage line, the description,
// the options shown (those not hidden) in two columns, then the arguments.
QString helpText(const QString& command, const QString& description,
                 const QList<QCommandLineOption>& options, const QList<Argument>& arguments = {});

// Qt's own options (-platform, -display, -style, ...), hidden from --help,
// so that they pass to the application object.
void addQtOptions(QCommandLineParser& parser);

// The program's names for settings, the window class and the desktop entry.
// Call before the application object is made.
void setIdentity(const char* applicationId);

// The start of main(): reads the command line, prints what it must, and
// hands the application object its arguments.
class Launch {
public:
    using Parse = std::function<Outcome(const QStringList& arguments, const Environment& env)>;
    Launch(int argc, char** argv, const Program& program);
    // A program with options of its own reads them in `parse`.
    Launch(int argc, char** argv, const char* applicationId, const Parse& parse);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;
    bool finished() const { return outcome_.exitCode >= 0; }
    int exitCode() const { return outcome_.exitCode; }
    bool fromMenu() const { return outcome_.fromMenu; }
    const QString& folder() const { return outcome_.folder; }
    const Outcome& outcome() const { return outcome_; }

    // For the application object, which keeps both as long as it lives.
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    // The connection that found the X display answering, kept open while
    // the program runs: an X server with no client left resets itself, and
    // would turn the application's own connection away in the meantime.
    struct XConnection;
    std::unique_ptr<XConnection> x_;
    Outcome outcome_;
    std::vector<QByteArray> arguments_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

} // namespace cli
