#include "ViewSettings.h"

#include "Attention.h"
#include "Identity.h"

#include <QSettings>

namespace journal {

namespace {

QSettings settings() {
    return QSettings(QString::fromLatin1(identity::kOrganisation),
                     QString::fromLatin1(identity::kJournalId));
}

} // namespace

std::vector<SchoolTerm> rememberedTerms() {
    // Kept as the text the teacher edits: readable in the file, and checked
    // by the same rule when read back.
    const auto terms = parseTerms(settings().value(QStringLiteral("terms")).toString());
    return terms.empty() ? defaultTerms() : terms;
}

void rememberTerms(const std::vector<SchoolTerm>& terms) {
    QSettings stored = settings();
    stored.setValue(QStringLiteral("terms"), termsText(terms));
}

int rememberedAttentionDays() {
    bool ok = false;
    const int days = settings().value(QStringLiteral("attentionDays")).toInt(&ok);
    return ok && days >= 1 ? days : kDefaultAttentionDays;
}

void rememberAttentionDays(int days) {
    QSettings stored = settings();
    stored.setValue(QStringLiteral("attentionDays"), days);
}

} // namespace journal
