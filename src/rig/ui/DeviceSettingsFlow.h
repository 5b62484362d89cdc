#pragma once

#include "i18n/Languages.h"

#include <QDialog>
#include <functional>

class QWidget;

// The settings dialog of a Hamlib device as its control runs it: the device's client lets go of the port
// (the dialog's test may open the same one), the dialog shows the settings of the file, what the operator
// accepts is written back when it differs (OperationError when it cannot be), and the client restarts with
// the file's settings whatever came of it.
template <typename Dialog, typename Settings>
void EditDeviceSettings(const QString& path, Language language, QWidget* parent, const std::function<void()>& release,
                        const std::function<void()>& restart)
{
    const Settings current = Settings::load(path);
    release();
    Dialog dialog(current, language, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const Settings chosen = dialog.settings();
    if (accepted && !(chosen == current)) {
        try {
            chosen.save(path);
        } catch (...) {
            restart();
            throw;
        }
    }
    restart();
}
