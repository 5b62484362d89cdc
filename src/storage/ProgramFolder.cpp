#include "storage/ProgramFolder.h"

#include "storage/OperationError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

QString shippedFolderFor(const QString& executableFolder)
{
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/vantrebisko"));
}

bool holdsShippedLists(const QString& folder)
{
    for (const QString& name : ShippedListNames()) {
        if (!QFileInfo(QDir(folder).filePath(name)).isFile())
            return false;
    }
    return true;
}

} // namespace

QStringList ShippedListNames()
{
    return {QStringLiteral("call.txt"), QStringLiteral("EXCHQTH.txt")};
}

bool IsInstalledLayout(const QString& executableFolder)
{
    return holdsShippedLists(shippedFolderFor(executableFolder)) && !holdsShippedLists(executableFolder);
}

bool IsWritableFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    return probe.open(); // removed again when `probe` goes
}

QString UserDataProgramFolder()
{
    // The XDG rule: an unset, empty or relative XDG_DATA_HOME means ~/.local/share.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/vantrebisko"));
}

ProgramFolderChoice ChooseProgramFolder(const QString& executableFolder)
{
    const QString own = QDir::cleanPath(executableFolder);
    return ChooseProgramFolder(own, IsInstalledLayout(own), IsWritableFolder(own),
                               QFileInfo(QDir(own).filePath(QStringLiteral("setup.ini"))).isFile());
}

ProgramFolderChoice ChooseProgramFolder(const QString& own, bool installed, bool writable, bool holdsSettings)
{
    // An installed program never writes beside itself, even when it could (run as root).
    if (installed)
        return {UserDataProgramFolder(), shippedFolderFor(own), true};
    // A folder that already holds the operator's settings (and so his log) stays the program folder even
    // when it can no longer be written: the start-up says so, instead of opening an empty folder elsewhere
    // and leaving the contest log behind.
    if (writable || holdsSettings)
        return {own, QString(), false};
    // A portable copy in a folder it cannot write: its lists come from beside it.
    return {UserDataProgramFolder(), own, true};
}

void SeedProgramFolder(const QString& folder, const QString& shippedFolder)
{
    if (!QDir().mkpath(folder))
        throw OperationError(QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(folder)));
    for (const QString& name : ShippedListNames()) {
        const QString target = QDir(folder).filePath(name);
        const QString source = QDir(shippedFolder).filePath(name);
        if (QFileInfo::exists(target) || !QFileInfo(source).isFile())
            continue;
        // Copied through a temporary name, so an interrupted copy never leaves half a list behind.
        const QString partial = target + QStringLiteral(".part");
        QFile::remove(partial);
        if (!QFile::copy(source, partial) || !QFile::rename(partial, target)) {
            QFile::remove(partial);
            throw OperationError(QStringLiteral("Cannot copy \"%1\" to \"%2\".")
                                     .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
        }
        // The shipped copy is read-only; the operator's copy is his to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
}

QString PrepareProgramFolder(const QString& executableFolder)
{
    const ProgramFolderChoice choice = ChooseProgramFolder(executableFolder);
    if (!choice.userData)
        return choice.folder;
    try {
        SeedProgramFolder(choice.folder, choice.shippedFolder);
    } catch (const OperationError&) {
        if (!QDir(choice.folder).exists())
            return QDir::cleanPath(executableFolder);
        // A list that cannot be copied is a missing list, which the program already copes with.
    }
    return choice.folder;
}
