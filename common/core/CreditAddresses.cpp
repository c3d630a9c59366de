/*
 * Fills Addresses from the build's identity strings and derives the forms that the site label and
 * the e-mail link show.
 */
#include "CreditAddresses.h"

#include "Identity.h"

namespace credits {

Addresses Addresses::ofBuild() {
    return {QString::fromUtf8(identity::kHomepage), QString::fromUtf8(identity::kEmail),
            QString::fromUtf8(identity::kEarlierProgramPage),
            QString::fromUtf8(identity::kMessengerPage)};
}

QString Addresses::siteCaption() const {
    QString caption = site;
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")})
        if (caption.startsWith(scheme, Qt::CaseInsensitive))
            caption.remove(0, scheme.size());
    while (caption.endsWith(QLatin1Char('/')))
        caption.chop(1);
    return caption;
}

QString Addresses::mailAddress() const {
    return email.isEmpty() ? QString() : QStringLiteral("mailto:") + email;
}

} // namespace credits
