#pragma once

#include "platform/Clock.h"

#include <QString>
#include <QStringList>

class QWidget;
class QPrinter;

// Everything the windows ask of the operating system: boxes, file dialogs, opening a document,
// the alert sound, the connection state, the clock and the printer. Windows take one in their
// constructor; the program passes QtPlatform, tests pass FakePlatform.
class Platform : public Clock
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    // Buttons of a message box; combine with |. The answer is one of them (Cancel when closed).
    enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };

    struct FileDialog
    {
        QString title;
        QString directory;     // starting folder
        QString fileName;      // proposed name (save dialogs)
        QString filter;        // "LOG files (.log)|*.log|All files |*.*" form: description|pattern pairs
        QString defaultSuffix; // without the dot
    };

    // A modal box with the given text and buttons; returns the button pressed. Enter presses
    // `defaultButton` (one of `buttons`; 0: the platform's choice, the affirmative one).
    virtual int messageBox(QWidget* parent, const QString& title, const QString& text, Icon icon, int buttons,
                           int defaultButton) = 0;
    int messageBox(QWidget* parent, const QString& title, const QString& text, Icon icon, int buttons)
    {
        return messageBox(parent, title, text, icon, buttons, 0);
    }
    // The platform's standard error box (conversion errors, file errors, write failures).
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // Empty string when cancelled.
    virtual QString getOpenFileName(QWidget* parent, const FileDialog& dialog) = 0;
    virtual QString getSaveFileName(QWidget* parent, const FileDialog& dialog) = 0;
    // Several existing files at once; empty when cancelled. A platform without it asks for one.
    virtual QStringList getOpenFileNames(QWidget* parent, const FileDialog& dialog)
    {
        const QString file = getOpenFileName(parent, dialog);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    // "open" of a document or web address with the desktop's default application.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Starts playing a wave file and returns at once; a missing file is silence.
    virtual void playSound(const QString& path) = 0;
    virtual bool isInternetConnected() = 0;
    // The system's current printer set up for the given paper ("A4" or "Letter"), landscape, without a
    // dialog. Null when no printer is installed.
    virtual QPrinter* printer(QWidget* parent, const QString& paper) = 0;
};
