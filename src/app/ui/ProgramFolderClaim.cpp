#include "app/ui/ProgramFolderClaim.h"

#include "app/ui/FolderClaimAhead.h"
#include "app/ui/StartupChecks.h"
#include "storage/FolderGuard.h"

ProgramFolderClaim::ProgramFolderClaim(const QString& programFolder, const WriteFaults* faults, Ahead ahead)
    : m_folder(programFolder), m_faults(faults)
{
    if (ahead == Ahead::Yes)
        m_ahead = std::make_unique<FolderClaimAhead>(programFolder, faults);
}

ProgramFolderClaim::~ProgramFolderClaim() = default;

bool ProgramFolderClaim::claim(Platform& platform, QWidget* window)
{
    if (m_claimed)
        return m_lock != nullptr;
    m_claimed = true;
    if (m_ahead)
        m_lock = m_ahead->take(platform, window);
    else if (!RefusedInsideTemp(platform, window, m_folder))
        m_lock = ClaimProgramFolder(platform, window, m_folder, m_faults);
    m_ahead.reset();
    return m_lock != nullptr;
}

void ProgramFolderClaim::release()
{
    m_lock.reset();
}
