#include "app/ui/StartupChecks.h"

#include "i18n/Languages.h"
#include "i18n/SafetyTexts.h"
#include "platform/Platform.h"
#include "storage/ContestSettings.h"
#include "storage/FolderGuard.h"
#include "storage/IniStore.h"

#include <QDir>
#include <QLocale>
#include <QWidget>

bool InsideTemp(const QString& programFolder)
{
    const QString temp = qEnvironmentVariable("TEMP");
    return !temp.isEmpty() && programFolder.contains(temp, Qt::CaseInsensitive);
}

bool RefusedInsideTemp(Platform& platform, QWidget* window, const QString& programFolder)
{
    if (!InsideTemp(programFolder))
        return false;
    const QStringList lines = {QStringLiteral("Atentie!"), QStringLiteral("Nu ati instalat corect programul! "),
                               QString(), QStringLiteral("Instructiuni:"),
                               QStringLiteral("1. Dezarhivati arhiva intr-un director."),
                               QStringLiteral("2. Executati programul de acolo.")};
    platform.messageBox(window, QString(), lines.join(QStringLiteral("\r\n")), Platform::Icon::None, Platform::Ok);
    return true;
}

std::unique_ptr<ProgramFolderLock> ClaimProgramFolder(Platform& platform, QWidget* window, const QString& programFolder,
                                                      const WriteFaults* faults)
{
    FolderClaim claim = ClaimProgramFolderQuietly(programFolder, faults);
    if (!claim.lock)
        platform.messageBox(window, window->windowTitle(), claim.refusal, Platform::Icon::Error, Platform::Ok);
    return std::move(claim.lock);
}

FolderClaim ClaimProgramFolderQuietly(const QString& programFolder, const WriteFaults* faults)
{
    // Nothing is written before these checks pass; the stored language is only read.
    const Language language =
        LanguageFromSetting(languageSetting(IniStore(programFolder + QStringLiteral("setup.ini"))));
    const QString shown = QDir::toNativeSeparators(programFolder);
    auto refuse = [](const QString& text) { return FolderClaim{nullptr, text}; };
    if (const QString cause = ProgramFolderWriteProblem(programFolder, faults); !cause.isEmpty())
        return refuse(SafetyMessage(language, SafetyText::FolderNotWritable).arg(shown, cause));
    // What the start writes (settings, journal, the log's rewrite) must fit, or nothing is written at all.
    if (const StartUpRoom room = StartUpRoomIn(programFolder, faults); !room.fits()) {
        const QLocale c = QLocale::c();
        return refuse(SafetyMessage(language, SafetyText::FolderNearlyFull)
                          .arg(shown, c.formattedDataSize(room.free), c.formattedDataSize(room.needed)));
    }
    auto lock = std::make_unique<ProgramFolderLock>(programFolder);
    switch (lock->tryLock()) {
    case ProgramFolderLock::Result::Locked:
        break;
    case ProgramFolderLock::Result::HeldByOther:
        return refuse(SafetyMessage(language, SafetyText::AlreadyRunning).arg(shown));
    case ProgramFolderLock::Result::Failed:
        return refuse(SafetyMessage(language, SafetyText::FolderNotWritable).arg(shown, lock->errorText()));
    }
    // Only now, with the folder ours: a copy still running could be in the middle of such a rewrite.
    RemoveTemporaryLeftovers(programFolder);
    return FolderClaim{std::move(lock), QString()};
}
