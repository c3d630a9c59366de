#pragma once
// The desktop's own way to open an address (QDesktopServices). When the
// desktop reports that it could not, the user is told the address in a
// message box, so that a click never fails silently.

#include "LinkOpener.h"

class Dialogs;

namespace links {

class DesktopBrowser final : public Browser {
public:
    explicit DesktopBrowser(Dialogs& dialogs) : dialogs_(dialogs) {}
    void navigate(const QString& address) override;

private:
    Dialogs& dialogs_;
};

class DesktopBrowserFactory final : public BrowserFactory {
public:
    explicit DesktopBrowserFactory(Dialogs& dialogs) : dialogs_(dialogs) {}
    std::unique_ptr<Browser> create() override;

private:
    Dialogs& dialogs_;
};

// The message shown when an address could not be opened.
QString openFailedText(const QString& address);
inline const QString kOpenFailedTitle = QStringLiteral("Не удалось открыть ссылку");

} // namespace links
