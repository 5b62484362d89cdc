#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its settings, journal, known-station lists and new logs.
//
// A portable copy (the program in a folder of its own, its lists beside it, as the build makes it) keeps
// them in that folder. An installed copy (lists shipped in <prefix>/share/vantrebisko, program in
// <prefix>/bin) or a copy in a folder it cannot write and that holds no settings yet keeps them in $XDG_DATA_HOME/vantrebisko
// (~/.local/share/vantrebisko), made on first start and seeded with the shipped lists.
struct ProgramFolderChoice
{
    QString folder;        // the program folder to use
    QString shippedFolder; // where the shipped lists come from when the folder is seeded; empty otherwise
    bool userData = false; // true when the folder is the per-user data folder
};

// The names of the lists shipped with the program.
QStringList ShippedListNames();
// `<executableFolder>/../share/vantrebisko` when it holds the shipped lists and the executable's folder does
// not: the program was installed, not copied.
bool IsInstalledLayout(const QString& executableFolder);
// True when a file can be created (and removed) in the folder: asks the file system instead of reading
// permission bits, which say nothing of read-only mounts or of root.
bool IsWritableFolder(const QString& folder);
// `$XDG_DATA_HOME/vantrebisko`, or `~/.local/share/vantrebisko` when the variable is unset, empty or relative.
QString UserDataProgramFolder();
// Chooses the program folder for a program started from `executableFolder`.
ProgramFolderChoice ChooseProgramFolder(const QString& executableFolder);
// The same choice from what was found out about the executable's folder: an installed layout, a folder
// that can be written, a folder that already holds "setup.ini".
ProgramFolderChoice ChooseProgramFolder(const QString& executableFolder, bool installed, bool writable,
                                        bool holdsSettings);
// Makes the folder when missing and copies in each shipped list it lacks (an operator's list is never
// replaced). Throws OperationError when the folder cannot be made or a list cannot be copied.
void SeedProgramFolder(const QString& folder, const QString& shippedFolder);
// ChooseProgramFolder followed by seeding a per-user folder. When that folder cannot be made, the executable's
// folder is returned, so the start-up's own checks report the folder that cannot be written.
QString PrepareProgramFolder(const QString& executableFolder);
