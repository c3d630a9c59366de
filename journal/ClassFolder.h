#pragma once
// A class folder as the journal reads it: class.txt, and the results files
// (res.txt, results.csv) in the folder itself and in each of its direct
// subfolders, one a computer. A folder without class.txt whose subfolders
// hold one is a shared folder of several classes instead.
//
// Only what the pupil programs write is taken: regular files and real
// subfolders, never a link (it could lead anywhere, and the programs write
// through none), nothing deeper than one level, no hidden entry, no name
// whose bytes do not come back from a path (it could not be opened).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace journal {

// More subfolders than this are not looked into: no class has so many
// computers, and a folder named by mistake (a home folder, a server's root)
// must not make every look at it slow.
inline constexpr int kMaxClassSubfolders = 5000;

struct ClassFolderContents {
    QString folder;            // as given, cleaned (no trailing separator)
    QString error;             // why the folder could not be read; empty when it was
    bool hasClassList = false; // class.txt is a file in the folder itself
    QStringList files;         // the results files, in order of their paths' bytes
    QStringList classes;       // subfolders holding a class.txt, in Russian order
    int subfolders = 0;        // how many subfolders were looked into

    // A folder of classes rather than a class: no list of its own, classes below.
    bool isShared() const { return !hasClassList && !classes.isEmpty(); }
};

// One look at the folder.
ClassFolderContents readClassFolder(const QString& folder);

// Follows a class folder's listing: each look reads the folder and its
// subfolders' listings (names and kinds only, no file is opened) and tells
// what came since the last look. Reading the listings rather than trusting
// change notification finds other computers' files on a network share too.
class ClassFolderListing {
public:
    explicit ClassFolderListing(QString folder);

    // Looks again; returns the results files not there at the last look
    // (every one on the first look).
    QStringList rescan();
    const QString& folder() const { return folder_; }
    const QString& error() const { return error_; }
    // The results files at the last look, in order of their paths' bytes.
    QStringList files() const;
    // The subfolders at the last look, as full paths.
    QStringList subfolders() const;
    // Whether the last look found subfolders not there before.
    bool subfoldersAdded() const { return subfoldersAdded_; }

private:
    struct Subfolder {
        std::string name; // the bytes of its name
        bool hasClassList = false;
    };
    QStringList absolute(const std::vector<std::string>& relative) const;

    QString folder_;
    QByteArray encoded_;
    QString error_;
    // The results files' paths below the folder, as bytes, in their order.
    std::vector<std::string> paths_;
    bool hasClassList_ = false;
    std::vector<Subfolder> subfolders_; // sorted by name
    bool subfoldersAdded_ = false;

    friend ClassFolderContents readClassFolder(const QString& folder);
};

} // namespace journal
