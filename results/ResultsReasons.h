#pragma once
// Why res.txt could not be opened, read or written, in words a teacher can act
// on. Shared by reading and appending.

#include <QString>

#include <sys/types.h>

namespace results {

// The reason behind a system error number, in Russian.
QString systemReason(int errnum);
// The reason an open of `path` failed with `errnum`.
QString openReason(int errnum, const QString& path, bool forWriting);
// The reason something that is not a regular file (mode from fstat) is refused.
QString notRegularReason(mode_t mode);

} // namespace results
