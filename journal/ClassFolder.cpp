#include "ClassFolder.h"

#include "ClassList.h"
#include "ClassRecord.h"
#include "ResultsFolder.h"
#include "ResultsReasons.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace journal {

namespace {

enum class Kind { Other, File, Folder };

// Closes a directory stream when it goes out of scope.
struct Listing {
    DIR* dir = nullptr;
    ~Listing() {
        if (dir != nullptr)
            ::closedir(dir);
    }
};

// The entry's kind as the listing tells it; a file system that does not
// tell costs one lstat. A link is neither file nor folder.
Kind kindOf(int folder, const dirent* entry) {
    switch (entry->d_type) {
    case DT_REG:
        return Kind::File;
    case DT_DIR:
        return Kind::Folder;
    case DT_UNKNOWN:
        break;
    default:
        return Kind::Other;
    }
    struct stat st {};
    if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Kind::Other;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

bool skipped(const char* name) {
    // ".", "..", and hidden entries: no computer's folder is hidden, and
    // a server's snapshots are.
    return name[0] == '.';
}

bool isResultsName(std::string_view name) {
    return name == resultsfolder::kResultsFileName || name == results::kClassRecordFileName;
}

bool isClassListName(std::string_view name) {
    return name == classlist::kClassFileName;
}

// Whether a path made of this name opens the entry again.
bool roundTrips(const char* name) {
    const QByteArray bytes(name);
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

struct Found {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool hasClassList = false;
};

// The results files, class list and (when asked) subfolders in one opened folder.
void list(DIR* dir, bool withFolders, Found& found) {
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (skipped(entry->d_name))
            continue;
        const std::string_view name(entry->d_name);
        const bool results = isResultsName(name);
        const bool classList = isClassListName(name);
        if (!results && !classList && !withFolders)
            continue;
        const Kind kind = kindOf(fd, entry);
        if (kind == Kind::File) {
            if (results)
                found.files.emplace_back(name);
            else if (classList)
                found.hasClassList = true;
        } else if (kind == Kind::Folder && withFolders && roundTrips(entry->d_name)) {
            found.folders.emplace_back(name);
        }
    }
}

} // namespace

ClassFolderListing::ClassFolderListing(QString folder)
    : folder_(QDir::cleanPath(std::move(folder))), encoded_(QFile::encodeName(folder_)) {}

QStringList ClassFolderListing::rescan() {
    Listing top;
    // The folder the teacher named may itself be a link (a mounted share's
    // usual place): it is followed; nothing inside it is.
    const int fd = ::open(encoded_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || (top.dir = ::fdopendir(fd)) == nullptr) {
        error_ = results::systemReason(errno);
        if (fd >= 0)
            ::close(fd);
        // What was found stays: a share that is away for a moment loses no file.
        subfoldersAdded_ = false;
        return {};
    }
    error_.clear();
    Found found;
    list(top.dir, true, found);
    std::sort(found.folders.begin(), found.folders.end());
    if (found.folders.size() > static_cast<std::size_t>(kMaxClassSubfolders))
        found.folders.resize(static_cast<std::size_t>(kMaxClassSubfolders));

    std::vector<Subfolder> subfolders;
    subfolders.reserve(found.folders.size());
    std::vector<std::string> paths = std::move(found.files);
    subfoldersAdded_ = false;
    std::size_t old = 0;
    for (auto& name : found.folders) {
        Subfolder sub;
        sub.name = std::move(name);
        while (old < subfolders_.size() && subfolders_[old].name < sub.name)
            ++old;
        if (old >= subfolders_.size() || subfolders_[old].name != sub.name)
            subfoldersAdded_ = true;
        // No link, and no wait on anything but a folder.
        const int subFd =
            ::openat(fd, sub.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (subFd >= 0) {
            Listing inner;
            inner.dir = ::fdopendir(subFd);
            if (inner.dir == nullptr) {
                ::close(subFd);
            } else {
                Found files;
                list(inner.dir, false, files);
                for (const auto& file : files.files)
                    paths.push_back(sub.name + '/' + file);
                sub.hasClassList = files.hasClassList;
            }
        }
        // An unreadable subfolder is kept with no files: it may open later.
        subfolders.push_back(std::move(sub));
    }
    hasClassList_ = found.hasClassList;
    subfolders_ = std::move(subfolders);
    std::sort(paths.begin(), paths.end());

    std::vector<std::string> added;
    std::set_difference(paths.begin(), paths.end(), paths_.begin(), paths_.end(),
                        std::back_inserter(added));
    paths_ = std::move(paths);
    return absolute(added);
}

QStringList ClassFolderListing::absolute(const std::vector<std::string>& relative) const {
    QStringList paths;
    paths.reserve(static_cast<qsizetype>(relative.size()));
    const QString prefix = folder_ + QLatin1Char('/');
    for (const auto& path : relative)
        paths << prefix + QFile::decodeName(QByteArray::fromStdString(path));
    return paths;
}

QStringList ClassFolderListing::files() const {
    return absolute(paths_);
}

QStringList ClassFolderListing::subfolders() const {
    QStringList paths;
    paths.reserve(static_cast<qsizetype>(subfolders_.size()));
    const QString prefix = folder_ + QLatin1Char('/');
    for (const auto& sub : subfolders_)
        paths << prefix + QFile::decodeName(QByteArray::fromStdString(sub.name));
    return paths;
}

ClassFolderContents readClassFolder(const QString& folder) {
    ClassFolderListing listing(folder);
    ClassFolderContents contents;
    contents.files = listing.rescan();
    contents.folder = listing.folder();
    contents.error = listing.error();
    contents.hasClassList = listing.hasClassList_;
    contents.subfolders = static_cast<int>(listing.subfolders_.size());
    QStringList classes;
    for (const auto& sub : listing.subfolders_)
        if (sub.hasClassList)
            classes << QFile::decodeName(QByteArray::fromStdString(sub.name));
    classlist::sortRussian(classes);
    for (const QString& name : classes)
        contents.classes << listing.folder() + QLatin1Char('/') + name;
    return contents;
}

} // namespace journal
