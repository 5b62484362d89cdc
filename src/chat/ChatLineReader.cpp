#include "chat/ChatLineReader.h"

namespace {
constexpr unsigned char kIac = 255;
constexpr unsigned char kSb = 250;
constexpr unsigned char kSe = 240;
constexpr unsigned char kWill = 251;
constexpr unsigned char kDont = 254;
} // namespace

void ChatLineReader::clear()
{
    m_line.clear();
    m_telnet = Telnet::Data;
    m_overlong = false;
}

QList<QByteArray> ChatLineReader::feed(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        switch (m_telnet) {
        case Telnet::Data:
            if (u == kIac)
                m_telnet = Telnet::Command;
            else
                take(c, lines);
            break;
        case Telnet::Command:
            if (u == kIac) {
                take(c, lines); // IAC IAC: the byte 255 itself
                m_telnet = Telnet::Data;
            } else if (u == kSb) {
                m_telnet = Telnet::Sub;
            } else if (u >= kWill && u <= kDont) {
                m_telnet = Telnet::Option;
            } else {
                m_telnet = Telnet::Data;
            }
            break;
        case Telnet::Option:
            m_telnet = Telnet::Data;
            break;
        case Telnet::Sub:
            if (u == kIac)
                m_telnet = Telnet::SubCommand;
            break;
        case Telnet::SubCommand:
            m_telnet = u == kSe ? Telnet::Data : Telnet::Sub;
            break;
        }
    }
    return lines;
}

void ChatLineReader::take(char c, QList<QByteArray>& lines)
{
    if (c == '\n') {
        if (!m_overlong)
            lines.append(m_line);
        m_line.clear();
        m_overlong = false;
        return;
    }
    if (c == '\0' || c == '\r' || m_overlong)
        return;
    m_line.append(c);
    if (m_line.size() >= m_max) {
        lines.append(m_line);
        m_line.clear();
        m_overlong = true;
    }
}
