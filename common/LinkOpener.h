#pragma once
// Opening an address (a web page, or a mailto address for a new letter) in the
// desktop's browser or mail program. A window keeps one Browser, made at its
// first link click and used for every later click; the factory is the seam
// tests replace.

#include <QtCore/QString>
#include <memory>

namespace links {

class Browser {
public:
    virtual ~Browser() = default;
    // Opens one more window for the address; nothing is waited for.
    virtual void navigate(const QString& address) = 0;
};

class BrowserFactory {
public:
    virtual ~BrowserFactory() = default;
    virtual std::unique_ptr<Browser> create() = 0;
};

// Makes `browser` at the first call and opens `address` with it.
inline void OpenLink(const QString& address, std::unique_ptr<Browser>& browser,
                     BrowserFactory& factory) {
    if (!browser)
        browser = factory.create();
    if (browser)
        browser->navigate(address);
}

} // namespace links
