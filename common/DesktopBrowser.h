#pragma once
// Opening an address with the desktop's own opener: xdg-open for pages,
// xdg-email for mailto addresses. The opener is started and not waited for;
// when it cannot be started, or gives up within a few seconds (no browser or
// mail program set up), the user is told the address in a box that blocks
// nothing, so that a click never fails silently and the game goes on.

#include "LinkOpener.h"

#include <QtCore/QStringList>
#include <functional>

class Dialogs;

namespace links {

// Starts a program and reports, once, whether it failed: true when it could
// not be started or ended with a non-zero code within the watch time. A
// program still running by then counts as a success.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual void launch(const QString& program, const QStringList& arguments,
                        std::function<void(bool failed)> done) = 0;
};

// The real one, with QProcess; the process is left running after the watch.
class ProcessLauncher final : public Launcher {
public:
    explicit ProcessLauncher(int watchMs = 5000) : watchMs_(watchMs) {}
    void launch(const QString& program, const QStringList& arguments,
                std::function<void(bool failed)> done) override;

private:
    int watchMs_;
};

class DesktopBrowser final : public Browser {
public:
    DesktopBrowser(Dialogs& dialogs, Launcher& launcher) : dialogs_(dialogs), launcher_(launcher) {}
    void navigate(const QString& address) override;

private:
    Dialogs& dialogs_;
    Launcher& launcher_;
};

class DesktopBrowserFactory final : public BrowserFactory {
public:
    // Without a launcher of its own it starts real processes.
    explicit DesktopBrowserFactory(Dialogs& dialogs, Launcher* launcher = nullptr);
    std::unique_ptr<Browser> create() override;

private:
    Dialogs& dialogs_;
    ProcessLauncher processes_;
    Launcher& launcher_;
};

// The opener for an address: xdg-email for mailto addresses, else xdg-open.
QString openerFor(const QString& address);

// The message shown when an address could not be opened.
QString openFailedText(const QString& address);
inline const QString kOpenFailedTitle = QStringLiteral("Не удалось открыть ссылку");

} // namespace links
