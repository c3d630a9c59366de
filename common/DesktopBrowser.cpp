/*
 * Opens web and mail addresses with the desktop's xdg-open or xdg-email, and shows a dialog when
 * the opener fails. ProcessLauncher starts the opener and reports its outcome once: failure to
 * start, an abnormal or nonzero exit, or success if it is still running after watchMs_.
 * DesktopBrowser ties the launch to the failure message. The factory gives each browser either a
 * launcher it was handed or its own ProcessLauncher.
 */
#include "DesktopBrowser.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <memory>

namespace links {

namespace {
bool isMail(const QString& address) {
    return address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}
} // namespace

QString openerFor(const QString& address) {
    return isMail(address) ? QStringLiteral("xdg-email") : QStringLiteral("xdg-open");
}

QString openFailedText(const QString& address) {
    if (isMail(address))
        return QStringLiteral("Не удалось открыть почтовую программу.\r\n"
                              "Напишите письмо по адресу:\r\n") +
               address.mid(7);
    return QStringLiteral("Не удалось открыть браузер.\r\nОткройте этот адрес сами:\r\n") + address;
}

void ProcessLauncher::launch(const QString& program, const QStringList& arguments,
                             std::function<void(bool failed)> done) {
    // Owned by the application: it outlives the window that asked, and it is
    // deleted once the opener has ended.
    auto* process = new QProcess(QCoreApplication::instance());
    // The callback is moved out and cleared before it runs, so whichever of start failure, exit or
    // timer comes first reports, and later ones do nothing.
    auto report = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto once = [report](bool failed) {
        if (*report) {
            auto callback = std::move(*report);
            *report = nullptr;
            callback(failed);
        }
    };
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, once](QProcess::ProcessError error) {
                         // Only a failure to start is handled here; every other ending is reported
                         // through finished.
                         if (error == QProcess::FailedToStart) {
                             once(true);
                             process->deleteLater();
                         }
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, once](int code, QProcess::ExitStatus status) {
                         once(status != QProcess::NormalExit || code != 0);
                         process->deleteLater();
                     });
    // An opener still running after watchMs_ counts as opened. The timer is tied to the process,
    // so it is dropped if the process is deleted first.
    QTimer::singleShot(watchMs_, process, [once] { once(false); });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, arguments);
}

void DesktopBrowser::navigate(const QString& address) {
    // The callback captures only the dialogs and the address, not the browser; the dialogs must
    // still exist whenever the opener reports.
    Dialogs* dialogs = &dialogs_;
    launcher_.launch(openerFor(address), {address}, [dialogs, address](bool failed) {
        if (failed)
            dialogs->notify(nullptr, openFailedText(address), kOpenFailedTitle,
                            MsgIcon::Exclamation);
    });
}

DesktopBrowserFactory::DesktopBrowserFactory(Dialogs& dialogs, Launcher* launcher)
    : dialogs_(dialogs), launcher_(launcher != nullptr ? *launcher : processes_) {}

std::unique_ptr<Browser> DesktopBrowserFactory::create() {
    return std::make_unique<DesktopBrowser>(dialogs_, launcher_);
}

} // namespace links
