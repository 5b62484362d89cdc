#pragma once

#include "platform/Platform.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;

// Test double of the platform layer: records every box and dialog, answers from scripts, and
// tells the time it is told.
class FakePlatform : public Platform
{
public:
    struct Shown
    {
        QString title;
        QString text;
        Icon icon;
        int buttons;
        int defaultButton = 0;
    };

    FakePlatform();
    ~FakePlatform() override;

    // The clock: UTC now; local time is UTC + localOffsetSecs.
    QDateTime utc = QDateTime(QDate(2026, 6, 6), QTime(14, 30, 0), Qt::UTC);
    int localOffsetSecs = 0;
    QDateTime nowUtc() const override { return utc; }
    QDateTime nowLocal() const override;

    // Message boxes: answers are taken in order; when none is left the box answers `defaultAnswer`
    // (or the first button offered when defaultAnswer is 0).
    QList<int> answers;
    int defaultAnswer = 0;
    QList<Shown> boxes;
    // Message boxes shown for real (Qt's box, answered by the keys a test types) instead of answered here.
    bool realBoxes = false;
    QStringList errors;
    // Called when a box is shown, before it answers (lets a test look at the windows meanwhile).
    std::function<void(const Shown&)> onBox;
    using Platform::messageBox;
    int messageBox(QWidget* parent, const QString& title, const QString& text, Icon icon, int buttons,
                   int defaultButton) override;
    void showError(QWidget* parent, const QString& text) override;

    QStringList openAnswers, saveAnswers; // file names answered in order; empty = cancelled
    QList<FileDialog> openDialogs, saveDialogs;
    QString getOpenFileName(QWidget* parent, const FileDialog& dialog) override;
    QString getSaveFileName(QWidget* parent, const FileDialog& dialog) override;

    QStringList openedDocuments;
    bool openDocument(const QString& pathOrUrl) override;

    QStringList sounds;
    void playSound(const QString& path) override;

    bool connected = true;
    bool isInternetConnected() override { return connected; }

    // Printing goes to this PDF; empty = no printer installed.
    QString pdfPath;
    QStringList printerPapers;
    QPrinter* printer(QWidget* parent, const QString& paper) override;

    // All box texts shown so far, errors included.
    QStringList allTexts() const;

private:
    std::unique_ptr<QPrinter> m_printer;
};
