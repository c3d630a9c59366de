/*
 * Reads the command line before any application object exists, writes help, version and error text
 * with an exit code, and decides whether a window can open. parse registers the program's options
 * and Qt's hidden ones. It answers --help and --version, refuses unknown options and extra
 * arguments, then hands over to checkDisplay, which picks the platform and requires DISPLAY or
 * WAYLAND_DISPLAY to be set. Launch runs a parse function and, when an X display was named, tests
 * it by connecting through libxcb loaded at run time. It prints the outcome and, when the program
 * is to start, sets the identity and builds the argc and argv that the application object will
 * use.
 */
#include "CommandLine.h"

#include "Identity.h"
#include "ResultsFolder.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <dlfcn.h>

namespace cli {

const Program& trainer() {
    // A function-local static, built on the first call, so the returned reference stays valid for
    // the rest of the program.
    static const Program program{
        identity::kTrainerId,
        QStringLiteral("Мышка — тренажёр: учит детей работать с компьютерной мышью.\n"
                       "Результаты записываются в файлы res.txt и results.csv в папке,\n"
                       "из которой программа запущена, если не указано другое."),
        true};
    return program;
}

const Program& faceTap() {
    static const Program program{
        identity::kFaceTapId,
        QStringLiteral("Щёлкоша — игра на быстроту: щёлкните по появившейся рожице.\n"
                       "Результаты записываются в файл results.csv в папке, из которой\n"
                       "программа запущена, если не указано другое."),
        true};
    return program;
}

const Program& pathTrace() {
    static const Program program{
        identity::kPathTraceId,
        QStringLiteral("Вилюшка — игра на точность: проведите мышь по дорожке, не задевая синего.\n"
                       "Результаты записываются в файл results.csv в папке, из которой\n"
                       "программа запущена, если не указано другое."),
        true};
    return program;
}

Environment Environment::current() {
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY")};
}

// Without these, the parser would refuse Qt's options as unknown. Launch passes the original
// arguments on unchanged, so the options still reach the application object.
void addQtOptions(QCommandLineParser& parser) {
    static const char* const withValue[] = {"platform",
                                            "platformpluginpath",
                                            "platformtheme",
                                            "plugin",
                                            "qwindowgeometry",
                                            "qwindowicon",
                                            "qwindowtitle",
                                            "display",
                                            "geometry",
                                            "style",
                                            "stylesheet",
                                            "session",
                                            "name",
                                            "title",
                                            "visual",
                                            "ncols",
                                            "qmljsdebugger"};
    static const char* const flags[] = {"reverse", "widgetcount", "nograb",
                                        "dograb",  "sync",        "cmap"};
    for (const char* name : withValue) {
        // Giving the option a value name makes the parser consume the next argument. In "-style
        // Fusion", "Fusion" becomes the value and is not left as a positional argument, which
        // parse would refuse.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

namespace {

// One-letter names get a single dash and longer ones two: "h" gives "-h" and "help" gives
// "--help". It is used both for help rows and for naming an unknown option.
QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

QCommandLineOption helpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("показать эту справку и выйти"));
}

QCommandLineOption versionOption() {
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                              QStringLiteral("показать версию программы и выйти"));
}

// The left column is as wide as the widest option label or argument name. With "-h, --help" (10
// characters) and "--folder <папка>" (16), the width is 16. Each row is two spaces, the label
// padded to 16, two spaces, then the description, so descriptions start at column 20.
QString helpText(const QString& command, const QString& description,
                 const QList<QCommandLineOption>& options, const QList<Argument>& arguments) {
    QList<QPair<QString, QString>> rows;
    qsizetype width = 0;
    for (const QCommandLineOption& option : options) {
        if (option.flags() & QCommandLineOption::HiddenFromHelp)
            continue;
        QStringList names;
        for (const QString& name : option.names())
            names << dashed(name);
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QStringLiteral(" <%1>").arg(option.valueName());
        width = std::max(width, left.size());
        rows.append({left, option.description()});
    }
    QString usage = command + QStringLiteral(" [параметры]");
    for (const Argument& argument : arguments) {
        usage += QLatin1Char(' ') + argument.syntax;
        width = std::max(width, argument.name.size());
    }
    QString text = QStringLiteral("Использование: %1\n%2\n\nПараметры:\n").arg(usage, description);
    // Line breaks inside a description are followed by width + 4 spaces, so a continued
    // description lines up under its first line.
    const QString continuation = QStringLiteral("\n") + QString(width + 4, u' ');
    const auto row = [&](const QString& left, const QString& right) {
        return QStringLiteral("  %1  %2\n")
            .arg(left.leftJustified(width),
                 QString(right).replace(QLatin1Char('\n'), continuation));
    };
    for (const auto& [left, right] : rows)
        text += row(left, right);
    if (!arguments.isEmpty()) {
        text += QStringLiteral("\nАргументы:\n");
        for (const Argument& argument : arguments)
            text += row(argument.name, argument.description);
    }
    return text;
}

Outcome refuse(const QString& command, const QString& what) {
    // Exit code 2 and a message that names the command twice, once as a prefix and once in the
    // pointer to --help.
    Outcome outcome;
    outcome.exitCode = 2;
    outcome.err = QStringLiteral("%1: %2.\nСписок параметров: %1 --help\n").arg(command, what);
    return outcome;
}

namespace {

// Exit code 1, used both when no display variable is set and when Launch finds the X display not
// answering.
Outcome noDisplay(const QString& command, const QString& why) {
    Outcome outcome;
    outcome.exitCode = 1;
    outcome.err = QStringLiteral("%1: не удаётся открыть окно: %2.\n"
                                 "Запустите программу на рабочем столе, в графическом сеансе.\n")
                      .arg(command, why);
    return outcome;
}

} // namespace

Outcome parse(const QStringList& arguments, const Program& program, const Environment& env) {
    // Only the file name of argv[0] is used, so "/usr/bin/prog" becomes "prog". An empty list
    // gives an empty command.
    const QString command = QFileInfo(arguments.value(0)).fileName();
    QCommandLineParser parser;
    // A single-dash word such as "-platform" is read as the long option "platform", the way Qt
    // spells its own options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = helpOption();
    const QCommandLineOption version = versionOption();
    const QCommandLineOption fromMenu(
        QStringLiteral("from-menu"),
        QStringLiteral("записывать результаты в папку «Документы/%1»\n(так программа "
                       "запускается из меню)")
            .arg(QString::fromUtf8(resultsfolder::kDocumentsSubfolder)));
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("записывать результаты в общую папку, в её\nподпапку с именем компьютера"),
        QStringLiteral("папка"));
    parser.addOption(help);
    parser.addOption(version);
    QList<QCommandLineOption> shown{help, version};
    // Programs without results options never register --from-menu or --folder, so these are
    // refused there as unknown.
    if (program.resultsOptions) {
        parser.addOption(fromMenu);
        parser.addOption(folder);
        shown << fromMenu << folder;
    }
    addQtOptions(parser);

    // When no option is unknown, the failure is taken to be a missing value, and the last argument
    // is named as the option lacking it.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return refuse(command, QStringLiteral("неизвестный параметр «%1»")
                                       .arg(dashed(parser.unknownOptionNames().constFirst())));
        return refuse(command, QStringLiteral("у параметра «%1» нет значения")
                                   .arg(arguments.value(arguments.size() - 1)));
    }
    Outcome outcome;
    // Help is checked before version, and both before positional arguments and the display, so
    // they answer even without a display. With both given, only the help is printed.
    if (parser.isSet(help)) {
        outcome.exitCode = 0;
        outcome.out = helpText(command, program.description, shown);
        return outcome;
    }
    if (parser.isSet(version)) {
        outcome.exitCode = 0;
        outcome.out =
            QStringLiteral("%1 %2\n").arg(command, QString::fromLatin1(identity::kVersion));
        return outcome;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(
            command,
            QStringLiteral("лишний аргумент «%1»").arg(parser.positionalArguments().constFirst()));
    if (program.resultsOptions) {
        // A --folder value of only spaces is refused. A nonblank value is kept untrimmed, and
        // folder stays empty when the option is absent.
        if (parser.isSet(folder) && parser.value(folder).trimmed().isEmpty())
            return refuse(command, QStringLiteral("у параметра «--folder» нет значения"));
        outcome.fromMenu = parser.isSet(fromMenu);
        outcome.folder = parser.value(folder);
    }

    // The pupil programs ask for xcb whenever nothing else chose a platform.
    return checkDisplay(command, parser, env, true, outcome);
}

Outcome checkDisplay(const QString& command, const QCommandLineParser& parser,
                     const Environment& env, bool preferX11, Outcome outcome) {
    // Order of precedence: the -platform option, then QT_QPA_PLATFORM, then xcb when preferX11,
    // then Qt's own default.
    QString platform = parser.value(QStringLiteral("platform"));
    if (platform.isEmpty())
        platform = env.qpaPlatform;
    if (platform.isEmpty() && preferX11)
        platform = outcome.platform = QStringLiteral("xcb");
    if (platform.isEmpty()) // Qt's own choice: Wayland when it is there
        platform = env.waylandDisplay.isEmpty() ? QStringLiteral("xcb") : QStringLiteral("wayland");
    // Only the plugin name counts: "xcb:foo" gives "xcb", and "wayland;xcb" gives "wayland", which
    // then requires WAYLAND_DISPLAY.
    platform = platform.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(';'), 0, 0);
    if (platform == QLatin1String("xcb")) {
        // The -display option overrides DISPLAY. The name is kept so that Launch can check whether
        // that display answers.
        const QString display = parser.isSet(QStringLiteral("display"))
                                    ? parser.value(QStringLiteral("display"))
                                    : env.display;
        if (display.isEmpty())
            return noDisplay(command, QStringLiteral("нет графического экрана (переменная "
                                                     "DISPLAY не задана)"));
        outcome.displayName = display;
    } else if (platform == QLatin1String("wayland") && env.waylandDisplay.isEmpty()) {
        return noDisplay(command, QStringLiteral("нет графического экрана (переменная "
                                                 "WAYLAND_DISPLAY не задана)"));
    }
    return outcome;
}

struct Launch::XConnection {
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);

    void* library = nullptr;
    void* connection = nullptr;
    Disconnect disconnect = nullptr;

    // libxcb is loaded only for this question, so that the programs link no
    // X library of their own; Qt's xcb platform brings it anyway.
    explicit XConnection(const QString& displayName) {
        // RTLD_LOCAL keeps libxcb's symbols out of the global namespace. If the library or a
        // symbol is missing, failed stays false and Qt is left to report the problem.
        library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return;
        const auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
        const auto hasError =
            reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
        disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
        if (!connect || !hasError || !disconnect)
            return;
        const QByteArray name = displayName.toLocal8Bit();
        connection = connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
        // The connection counts as failed when xcb_connect returns null or the connection reports
        // an error.
        failed = !connection || hasError(connection) != 0;
    }
    ~XConnection() {
        // A failed connection is freed the same way.
        if (connection)
            disconnect(connection);
        if (library)
            dlclose(library);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool failed = false; // without libxcb Qt says what is missing
};

void setIdentity(const char* applicationId) {
    QCoreApplication::setOrganizationName(QString::fromLatin1(identity::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(applicationId));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(identity::kVersion));
    // On X11 the window class is the application name; the desktop entry of
    // the same name claims the windows, and Wayland's app_id says the same.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(applicationId));
}

// Delegates to the general constructor with a parse function that reads the program's own shared
// options.
Launch::Launch(int argc, char** argv, const Program& program)
    : Launch(argc, argv, program.applicationId,
             [&program](const QStringList& arguments, const Environment& env) {
                 return parse(arguments, program, env);
             }) {}

Launch::Launch(int argc, char** argv, const char* applicationId, const Parse& parseArguments) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The environment is read once here and passed to the parse function.
    outcome_ = parseArguments(arguments, Environment::current());
    // The X check runs only when the outcome is to start and checkDisplay chose xcb with a named
    // display.
    if (!finished() && !outcome_.displayName.isEmpty())
        x_ = std::make_unique<XConnection>(outcome_.displayName);
    // A display that does not answer replaces the outcome with exit code 1, for example
    // "графический экран «:1» не отвечает". A connection that answers is kept in x_.
    if (x_ && x_->failed) {
        x_.reset();
        outcome_ = noDisplay(
            QFileInfo(arguments.value(0)).fileName(),
            QStringLiteral("графический экран «%1» не отвечает").arg(outcome_.displayName));
    }
    // Both texts are printed every time; when the program is to start, both are empty and nothing
    // appears.
    std::fputs(outcome_.out.toLocal8Bit().constData(), stdout);
    std::fputs(outcome_.err.toLocal8Bit().constData(), stderr);
    if (finished())
        return;

    setIdentity(applicationId);
    // The argument list is rebuilt with "-platform xcb" inserted right after the program name when
    // checkDisplay chose it. "prog --from-menu" becomes "prog -platform xcb --from-menu", and
    // argc_ is 4.
    for (int i = 0; i < argc; ++i) {
        arguments_.emplace_back(argv[i]);
        if (i == 0 && !outcome_.platform.isEmpty()) {
            arguments_.emplace_back("-platform");
            arguments_.push_back(outcome_.platform.toLocal8Bit());
        }
    }
    // argv points into the byte arrays held in arguments_, so both vectors must stay unchanged
    // while the application object uses them.
    for (QByteArray& argument : arguments_)
        pointers_.push_back(argument.data());
    argc_ = static_cast<int>(pointers_.size());
    // A null pointer follows the last argument, as in C's argv; argc_ does not count it.
    pointers_.push_back(nullptr);
}

// Defined here, where XConnection is a complete type, so that the unique_ptr can delete it.
Launch::~Launch() = default;

} // namespace cli
