#pragma once

#include <QString>

#include <exception>

// An error the operator must see in the standard error box: a file that cannot be read or
// written, a text that is not a number or a date. The handler that hits it is abandoned,
// the program keeps running (windows catch it at the top of each handler).
class OperationError : public std::exception
{
public:
    explicit OperationError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    // cause: what the system said ("No space left on device"), for the boxes that must say why.
    OperationError(QString message, QString cause) : OperationError(std::move(message)) { m_cause = std::move(cause); }
    const QString& message() const { return m_message; }
    const QString& cause() const { return m_cause; }
    // The message followed by the system's cause when there is one.
    QString messageWithCause() const
    {
        return m_cause.isEmpty() ? m_message : m_message + QStringLiteral(": ") + m_cause;
    }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_cause;
    QByteArray m_utf8;
};

// Conversion helpers that fail the way the operator is told about: "'x' is not a valid integer value".
int StrToInt(const QString& text);
// The same for 64-bit values (points and their sums, which outgrow 32 bits with a large multiplier).
qint64 StrToInt64(const QString& text);
