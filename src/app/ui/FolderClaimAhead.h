#pragma once

#include "app/ui/StartupChecks.h"

#include <QString>

#include <future>
#include <memory>

class Platform;
class ProgramFolderLock;
class QWidget;
class WriteFaults;

// The program folder claimed (writable, room for the start, its lock taken) on a thread of its own while
// the window's frame is built, so the start does not wait for the lock file's sync before the window is
// shown. A folder inside TEMP is not touched at all. take() waits for the claim and shows a refusal's box.
class FolderClaimAhead
{
public:
    FolderClaimAhead(const QString& programFolder, const WriteFaults* faults);
    ~FolderClaimAhead();
    FolderClaimAhead(const FolderClaimAhead&) = delete;
    FolderClaimAhead& operator=(const FolderClaimAhead&) = delete;

    // The folder's lock, or null after the one box saying why (over window, as the start's other boxes).
    std::unique_ptr<ProgramFolderLock> take(Platform& platform, QWidget* window);

private:
    QString m_folder;
    bool m_insideTemp;
    std::future<FolderClaim> m_claim;
};
