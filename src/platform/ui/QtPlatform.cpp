#include "platform/ui/QtPlatform.h"

#include "platform/ui/SoundModule.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

// The constructor and destructor are defined here because the header only forward-declares
// QPrinter, and the unique_ptr holding one needs the full type to delete it.
QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

QDateTime QtPlatform::nowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

QDateTime QtPlatform::nowLocal() const
{
    return QDateTime::currentDateTime();
}

int QtPlatform::messageBox(QWidget* parent, const QString& title, const QString& text, Icon icon, int buttons,
                           int defaultButton)
{
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons std;
    if (buttons & Ok) std |= QMessageBox::Ok;
    if (buttons & Cancel) std |= QMessageBox::Cancel;
    if (buttons & Yes) std |= QMessageBox::Yes;
    if (buttons & No) std |= QMessageBox::No;
    // With none of the four known bits set the box still gets an OK button.
    box.setStandardButtons(std ? std : QMessageBox::StandardButtons(QMessageBox::Ok));
    const std::pair<int, QMessageBox::StandardButton> named[] = {
        {Ok, QMessageBox::Ok}, {Cancel, QMessageBox::Cancel}, {Yes, QMessageBox::Yes}, {No, QMessageBox::No}};
    // A default that is not among the offered buttons is ignored: with Yes | No (0xC) and Cancel
    // (0x2) as default, 0xC & 0x2 is 0, so Qt chooses, as it does for 0.
    for (const auto& [button, standard] : named) {
        if (defaultButton == button && (buttons & button))
            box.setDefaultButton(standard);
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Ok;
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    // Cancel is also the answer for any result without a case above.
    default: return Cancel;
    }
}

void QtPlatform::showError(QWidget* parent, const QString& text)
{
    messageBox(parent, QApplication::applicationDisplayName(), text, Icon::Error, Ok);
}

QString QtPlatform::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps over whole pairs, so a last description without a pattern is dropped: "A|*.a|B" gives
    // "A (*.a)". An empty filter splits into one part and gives an empty string.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out.append(parts[i].trimmed() + QLatin1String(" (") + parts[i + 1] + QLatin1Char(')'));
    return out.join(QLatin1String(";;"));
}

namespace {
QStringList runDialog(QWidget* parent, const Platform::FileDialog& d, QFileDialog::AcceptMode mode,
                      QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(parent, d.title, d.directory, QtPlatform::qtFilter(d.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    dialog.setDefaultSuffix(d.defaultSuffix);
    if (!d.fileName.isEmpty())
        dialog.selectFile(d.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

QString runDialog(QWidget* parent, const Platform::FileDialog& d, QFileDialog::AcceptMode mode)
{
    const QFileDialog::FileMode fileMode =
        mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
    return runDialog(parent, d, mode, fileMode).value(0);
}
} // namespace

QStringList QtPlatform::getOpenFileNames(QWidget* parent, const FileDialog& dialog)
{
    return runDialog(parent, dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}

QString QtPlatform::getOpenFileName(QWidget* parent, const FileDialog& dialog)
{
    return runDialog(parent, dialog, QFileDialog::AcceptOpen);
}

QString QtPlatform::getSaveFileName(QWidget* parent, const FileDialog& dialog)
{
    return runDialog(parent, dialog, QFileDialog::AcceptSave);
}

bool QtPlatform::openDocument(const QString& pathOrUrl)
{
    const QUrl url = pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

void QtPlatform::playSound(const QString& path)
{
    if (!QFileInfo::exists(path))
        return; // a missing file is silence
    if (!m_soundLooked) {
        m_soundLooked = true;
        m_sound.reset(NewSoundModuleObject("vantrebisko_new_sound_effect"));
    }
    if (!m_sound)
        return;
    m_sound->setProperty("source", QUrl::fromLocalFile(path));
    QMetaObject::invokeMethod(m_sound.get(), "play");
}

bool QtPlatform::isInternetConnected()
{
    // instance() is null until a backend has been loaded, so the first call loads one and later
    // calls find it.
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        if (auto* info = QNetworkInformation::instance()) {
            // A network beyond this machine counts, as an interface up with an address does below:
            // the backend's own internet probe may be switched off or blocked on a working line.
            const auto reachability = info->reachability();
            // Only Unknown falls through to the interfaces below; Disconnected and Local answer
            // false at once.
            if (reachability != QNetworkInformation::Reachability::Unknown)
                return reachability == QNetworkInformation::Reachability::Online
                       || reachability == QNetworkInformation::Reachability::Site;
        }
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        // Loopback is up with an address even on a machine without a network, so it must not
        // count.
        if ((flags & QNetworkInterface::IsUp) && (flags & QNetworkInterface::IsRunning)
            && !(flags & QNetworkInterface::IsLoopBack) && !iface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

// The platform keeps ownership: the pointer holds until the next successful call replaces the
// printer or the platform is destroyed, so callers must neither delete nor store it. Any paper
// name other than "Letter" gives A4.
QPrinter* QtPlatform::printer(QWidget*, const QString& paper)
{
    // The system's current printer (CUPS's default); no dialog, as the print commands have none.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    m_printer->setPageSize(paper == QLatin1String("Letter") ? QPageSize(QPageSize::Letter) : QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Landscape);
    return m_printer.get();
}
