#pragma once

#include <QByteArray>
#include <QList>

// Cuts the server's byte stream into lines. Telnet option sequences (IAC …) and NUL bytes are dropped, a CR
// is optional before the LF, and a line longer than the limit is cut there: its first part is a line, the
// rest up to the next LF is dropped, so an endless line never grows the memory.
class ChatLineReader
{
public:
    explicit ChatLineReader(int maxLineBytes = 4096) : m_max(maxLineBytes) {}

    // The lines completed by these bytes, in order.
    QList<QByteArray> feed(const QByteArray& bytes);
    // The bytes of a line not ended yet (a prompt without line break, or nothing).
    const QByteArray& pending() const { return m_line; }
    void clear();

private:
    enum class Telnet
    {
        Data,
        Command,
        Option,
        Sub,
        SubCommand
    };
    void take(char c, QList<QByteArray>& lines);

    int m_max;
    QByteArray m_line;
    Telnet m_telnet = Telnet::Data;
    bool m_overlong = false;
};
