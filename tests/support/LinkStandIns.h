#pragma once
// A browser factory for tests: counts the browsers made and records every
// address opened, by any of them, in order.

#include "CreditAddresses.h"
#include "LinkOpener.h"

#include <QStringList>
#include <memory>

class CountingBrowsers final : public links::BrowserFactory {
public:
    int created = 0;
    QStringList opened;

    std::unique_ptr<links::Browser> create() override {
        ++created;
        return std::make_unique<Recorder>(opened);
    }

private:
    class Recorder final : public links::Browser {
    public:
        explicit Recorder(QStringList& log) : log_(log) {}
        void navigate(const QString& address) override { log_.append(address); }

    private:
        QStringList& log_;
    };
};

// Addresses for every link, under a domain reserved for tests, so that the
// tests do not depend on what the build was given.
inline credits::Addresses testAddresses() {
    return {QStringLiteral("https://mysh.example/"), QStringLiteral("team@mysh.example"),
            QStringLiteral("https://mysh.example/trainer/"),
            QStringLiteral("https://mysh.example/contact/")};
}
