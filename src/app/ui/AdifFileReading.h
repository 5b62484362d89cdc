#pragma once

#include "log/IncomingContact.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class QWidget;

// An ADIF file's contacts read on a thread of its own while the window goes on answering: a progress
// dialog (modal to the window) shows how far the reading got once it takes longer than a moment, and its
// button stops it. The caller waits for the end, so the contacts still take their road in one step after.
class AdifFileReading
{
public:
    struct Texts
    {
        QString title;
        QString label;
        QString cancel;
    };
    // The contacts as ReadAdifContacts gives them; nothing when the operator stopped the reading. Throws
    // the reading's OperationError.
    static std::optional<QVector<IncomingContact>> read(QWidget* parent, const QString& path, const QString& logBand,
                                                        const Texts& texts);
    // Called on the reading thread before each piece of the file (tests hold the reading there).
    static void setPieceHook(std::function<void()> hook);
};
