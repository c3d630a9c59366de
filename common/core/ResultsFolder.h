#pragma once
// Where the trainer keeps res.txt. Started from a terminal it stays in the
// working folder. Started from the menu it keeps the file in a folder of the
// user's documents. A school can name one shared folder for every user in the
// system-wide setting, and --folder names one for a single start; in such a
// shared folder each computer writes into a subfolder of its own name, so
// that two computers never append to the same file.

#include <QtCore/QString>

namespace resultsfolder {

// The system-wide setting: /etc/xdg/<organisation>/<kSettingsName>.conf,
// key kFolderKey.
inline constexpr char kSettingsName[] = "mouseskills";
inline constexpr char kFolderKey[] = "results/folder";

// Below the user's documents folder when started from the menu.
inline constexpr char kDocumentsSubfolder[] = "Мышка/Результаты";

inline constexpr char kResultsFileName[] = "res.txt";

struct Request {
    bool fromMenu = false; // started from the desktop entry
    QString folderOption;  // --folder DIR, absolute
    QString sharedFolder;  // the system-wide setting
    QString documents;     // the user's documents folder
    QString hostName;      // this computer's name
};

// The folder to keep res.txt in; empty means the working folder.
QString folderFor(const Request& request);

// The computer's name made safe as one folder name.
QString computerFolderName(const QString& hostName);

// The shared folder the request names (--folder first, then the school's
// setting), or empty.
QString sharedFolder(const Request& request);

// This computer's own subfolder of `root` (a shared folder or a class
// folder in one).
QString computerFolderIn(const QString& root, const QString& hostName);

// The shared folder named by the system-wide setting, or empty.
QString sharedFolderSetting();

// The request as this computer, this user and these options make it.
Request systemRequest(bool fromMenu, const QString& folderOption);

// Creates the folder when missing and checks that results can go there.
// Returns an empty text, or what went wrong.
QString prepare(const QString& folder);

// The results folder of one start, as a full path, and the files the
// programs keep in it. Every program is handed one at its start; none of
// them changes the working folder.
class Files {
public:
    explicit Files(const QString& folder);

    const QString& folder() const { return folder_; }
    // The trainer's records, one per pupil and "Результаты".
    QString resTxt() const;
    // The class record: a dated line per exercise, game and result, from
    // every pupil program.
    QString classRecord() const;

private:
    QString folder_;
};

struct Opened {
    Files files;
    QString failure; // why the requested folder is not used, when it is not
};

// The folder that `folderFor` named, prepared; `workingFolder` when none was
// named or the named one cannot be used.
Opened open(const QString& folder, const QString& workingFolder);

// The res.txt the trainer writes on this computer when started from the
// menu (the teacher's journal opens it by default).
QString menuResultsFile();

} // namespace resultsfolder
