#pragma once

#include <QString>

#include <memory>

class FolderClaimAhead;
class Platform;
class ProgramFolderLock;
class QWidget;
class WriteFaults;

// The main window's hold on its program folder (TForm1's FormCreate and showFrame): claimed once, either on
// the spot or from a claim started ahead while the window's frame was built, and let go when the program ends.
class ProgramFolderClaim
{
public:
    enum class Ahead { No, Yes };
    ProgramFolderClaim(const QString& programFolder, const WriteFaults* faults, Ahead ahead);
    ~ProgramFolderClaim();

    // Claims the folder the first time it is asked (a refusal's one box over `window`); whether it is held.
    bool claim(Platform& platform, QWidget* window);
    bool claimed() const { return m_claimed; }
    // The folder free again for the next start.
    void release();

private:
    QString m_folder;
    const WriteFaults* m_faults;
    std::unique_ptr<FolderClaimAhead> m_ahead;
    std::unique_ptr<ProgramFolderLock> m_lock;
    bool m_claimed = false;
};
