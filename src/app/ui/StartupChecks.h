#pragma once

#include <QString>

#include <memory>

class Platform;
class ProgramFolderLock;
class QWidget;
class WriteFaults;

// The checks of the start (FormCreate) before anything is written.

// A program folder inside the temporary folder means the archive was run without unpacking it: the
// instructions are shown and true is returned.
bool RefusedInsideTemp(Platform& platform, QWidget* window, const QString& programFolder);
// The same check, nothing shown.
bool InsideTemp(const QString& programFolder);

// The program folder's claim before any box: its lock, or null and the text of the box saying why.
struct FolderClaim
{
    std::unique_ptr<ProgramFolderLock> lock;
    QString refusal;
};
// Touches no widget: it may run on a thread of its own (the refusal's box is the caller's).
FolderClaim ClaimProgramFolderQuietly(const QString& programFolder, const WriteFaults* faults = nullptr);
// The folder must be writable and not in use by another copy: its lock, or null after one box saying why.
// Leftovers of an interrupted rewrite are removed once the folder is ours.
// faults: a test's stand-in for the disk (null: the real disk).
std::unique_ptr<ProgramFolderLock> ClaimProgramFolder(Platform& platform, QWidget* window, const QString& programFolder,
                                                      const WriteFaults* faults = nullptr);
