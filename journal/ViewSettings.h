#pragma once
// What the period bar and the attention page remember between runs, beside
// the journal's other settings.

#include "Period.h"

#include <vector>

namespace journal {

// The school terms; the usual ones until others are saved.
std::vector<SchoolTerm> rememberedTerms();
void rememberTerms(const std::vector<SchoolTerm>& terms);

// The days without a result after which a pupil needs attention.
int rememberedAttentionDays();
void rememberAttentionDays(int days);

} // namespace journal
