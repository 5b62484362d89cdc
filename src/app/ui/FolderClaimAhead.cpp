#include "app/ui/FolderClaimAhead.h"

#include "platform/Platform.h"
#include "storage/FolderGuard.h"

#include <QWidget>

FolderClaimAhead::FolderClaimAhead(const QString& programFolder, const WriteFaults* faults)
    : m_folder(programFolder), m_insideTemp(InsideTemp(programFolder))
{
    if (!m_insideTemp)
        m_claim = std::async(std::launch::async,
                             [programFolder, faults] { return ClaimProgramFolderQuietly(programFolder, faults); });
}

FolderClaimAhead::~FolderClaimAhead()
{
    if (m_claim.valid())
        m_claim.wait(); // a lock taken and never asked for is released with the claim
}

std::unique_ptr<ProgramFolderLock> FolderClaimAhead::take(Platform& platform, QWidget* window)
{
    if (m_insideTemp) {
        RefusedInsideTemp(platform, window, m_folder);
        return nullptr;
    }
    FolderClaim claim = m_claim.get();
    if (!claim.lock)
        platform.messageBox(window, window->windowTitle(), claim.refusal, Platform::Icon::Error, Platform::Ok);
    return std::move(claim.lock);
}
