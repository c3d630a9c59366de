#pragma once

// Root passes every permission check, so a test of what a pupil's account meets
// runs that part in a forked child that has given root up for nobody. QtCore
// only: the tests of the libraries without widgets may use it too.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <cerrno>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged {

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// Whether this process must hand the check to a child.
inline bool needed() {
    return ::geteuid() == 0;
}

// Hands a folder and everything in it to nobody, so that the child meets the
// files as their owner would. A link itself changes owner, never its target.
inline bool giveAway(const QString& folder) {
    bool ok = ::lchown(QFile::encodeName(folder).constData(), kNobody, kNoGroup) == 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ok = ::lchown(QFile::encodeName(it.next()).constData(), kNobody, kNoGroup) == 0 && ok;
    return ok;
}

// Runs `part` in a forked child as nobody (no supplementary groups either) and
// returns the bytes it produced; nothing when the child could not give root up
// or did not finish normally. `part` must not use the QTest macros: the
// parent checks what it returns.
inline std::optional<QByteArray> run(const std::function<QByteArray()>& part) {
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0)
            ::_exit(3);
        const QByteArray out = part();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n =
                ::write(fds[1], out.constData() + done, static_cast<size_t>(out.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ::_exit(4);
            done += n;
        }
        // No exit handlers: they belong to the parent's Qt and test run.
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace unprivileged
