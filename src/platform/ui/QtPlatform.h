#pragma once

#include "platform/Platform.h"

#include <memory>

#include <QObject>

// The platform layer on Qt: message boxes, file dialogs, the desktop's "open", sound, connection state.
class QtPlatform : public Platform
{
public:
    QtPlatform();
    ~QtPlatform() override;

    QDateTime nowUtc() const override;
    QDateTime nowLocal() const override;
    using Platform::messageBox;
    int messageBox(QWidget* parent, const QString& title, const QString& text, Icon icon, int buttons,
                   int defaultButton) override;
    void showError(QWidget* parent, const QString& text) override;
    QString getOpenFileName(QWidget* parent, const FileDialog& dialog) override;
    QStringList getOpenFileNames(QWidget* parent, const FileDialog& dialog) override;
    QString getSaveFileName(QWidget* parent, const FileDialog& dialog) override;
    bool openDocument(const QString& pathOrUrl) override;
    void playSound(const QString& path) override;
    bool isInternetConnected() override;
    QPrinter* printer(QWidget* parent, const QString& paper) override;

    // "Desc|*.a|Other|*.*" -> "Desc (*.a);;Other (*.*)"
    static QString qtFilter(const QString& filter);

private:
    std::unique_ptr<QObject> m_sound; // a QSoundEffect from the alert sound module, once one has played
    bool m_soundLooked = false;       // the module is looked for once; without it alerts are silent
    std::unique_ptr<QPrinter> m_printer;
};
