#include "DesktopBrowser.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace links {

QString openFailedText(const QString& address) {
    if (address.startsWith(QLatin1String("mailto:")))
        return QStringLiteral("Не удалось открыть почтовую программу.\r\n"
                              "Напишите письмо по адресу:\r\n") +
               address.mid(7);
    return QStringLiteral("Не удалось открыть браузер.\r\nОткройте этот адрес сами:\r\n") + address;
}

void DesktopBrowser::navigate(const QString& address) {
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    // Called from click handlers: the box comes up once the click is over.
    Dialogs* dialogs = &dialogs_;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [dialogs, address] {
            dialogs->message(nullptr, openFailedText(address), kOpenFailedTitle, MsgButtons::Ok,
                             MsgIcon::Exclamation);
        },
        Qt::QueuedConnection);
}

std::unique_ptr<Browser> DesktopBrowserFactory::create() {
    return std::make_unique<DesktopBrowser>(dialogs_);
}

} // namespace links
