#include "station/StationMessages.h"

#include "log/LogRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace StationMessages {

namespace {
const QString kRoot = QStringLiteral("vantrebisko");

// Plain ASCII ranges, so accented letters fail, as do '/', '+' and '#', which have a meaning in
// MQTT topics.
bool isNameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.')
           || c == QLatin1Char('_');
}

// Plain text of one line: no control character of any kind.
bool isPlainLine(const QString& text, int maxChars)
{
    if (text.size() > maxChars)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Rejects the control ranges below 0x20 and 0x7f to 0x9f, tab included, and the Unicode
        // line and paragraph separators, which would also break the line.
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

bool isTopicName(const QString& name)
{
    // The limit is 240 because a contact id joins several names: four parts of up to 40, four
    // hyphens and a number of up to 10 digits make 174.
    if (name.isEmpty() || name.size() > kMaxNameChars * 6)
        return false;
    for (const QChar c : name)
        if (!isNameChar(c))
            return false;
    return true;
}

// The object of a message, or nothing when the payload is not exactly one JSON object with v = 1.
bool readObject(const QByteArray& payload, QJsonObject& out)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    out = doc.object();
    // A missing "v", or one that is text, falls back to 0 and fails. The object is already filled
    // in by then, so callers must go by the result.
    return out.value(QStringLiteral("v")).toInt(0) == 1;
}

bool readString(const QJsonObject& o, const QString& key, int maxChars, QString& out)
{
    const QJsonValue v = o.value(key);
    if (!v.isString())
        return false;
    // Written before the check, so after a false result the text may be one that was refused.
    out = v.toString();
    return isPlainLine(out, maxChars);
}

bool readLines(const QJsonValue& value, int maxCount, int maxChars, QStringList& out)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    if (array.size() > maxCount)
        return false;
    for (const QJsonValue& v : array) {
        if (!v.isString() || !isPlainLine(v.toString(), maxChars))
            return false;
        out.append(v.toString());
    }
    return true;
}

bool onlyKeys(const QJsonObject& o, std::initializer_list<const char*> keys)
{
    // With the sizes equal and the listed keys all different, finding each of them proves there is
    // no extra one.
    if (o.size() != int(keys.size()))
        return false;
    for (const char* k : keys)
        if (!o.contains(QLatin1String(k)))
            return false;
    return true;
}

Incoming parseContact(const QString& position, const QString& id, const QByteArray& payload)
{
    Incoming in;
    in.contact.position = position;
    in.contact.id = id;
    // An empty payload is how MQTT removes a retained message, so it means the contact is gone and
    // is not an error.
    if (payload.isEmpty()) {
        in.kind = Incoming::ContactCleared;
        return in;
    }
    QJsonObject o;
    // The size is tested first so that an oversized payload is never parsed. readLines only caps
    // the number of cells; the last test demands the exact count, which lets StationContacts index
    // cells unchecked.
    if (payload.size() > kMaxContactBytes || !readObject(payload, o) || !onlyKeys(o, {"v", "band", "cells"})
        || !readString(o, QStringLiteral("band"), kMaxNameChars, in.contact.band)
        || !readLines(o.value(QStringLiteral("cells")), LogRows::ColumnCount, kMaxCellChars, in.contact.cells)
        || in.contact.cells.size() != LogRows::ColumnCount)
        return in;
    in.kind = Incoming::ContactSet;
    return in;
}

Incoming parseSettings(const QString& position, const QByteArray& payload)
{
    Incoming in;
    in.settings.position = position;
    if (payload.isEmpty()) {
        in.kind = Incoming::SettingsCleared;
        return in;
    }
    QJsonObject o;
    if (payload.size() > kMaxSettingsBytes || !readObject(payload, o))
        return in;
    // The owner and the count came later: a copy without them is still read.
    const bool owned = o.contains(QStringLiteral("owner"));
    const bool counted = o.contains(QStringLiteral("count"));
    const QJsonValue count = o.value(QStringLiteral("count"));
    if ((owned && !readString(o, QStringLiteral("owner"), kMaxNameChars, in.settings.owner))
        || (counted && (!count.isDouble() || count.toDouble() != double(count.toInt(-1)) || count.toInt(-1) < 0))
        || o.size() != 4 + int(owned) + int(counted) || !o.contains(QStringLiteral("v")) || !o.contains(QStringLiteral("band"))
        || !o.contains(QStringLiteral("utf8")) || !o.contains(QStringLiteral("lines"))
        || !readString(o, QStringLiteral("band"), kMaxNameChars, in.settings.band)
        || !o.value(QStringLiteral("utf8")).isBool()
        || !readLines(o.value(QStringLiteral("lines")), kMaxSettingsLines, kMaxSettingsLineChars, in.settings.lines))
        return in;
    in.settings.utf8 = o.value(QStringLiteral("utf8")).toBool();
    in.settings.count = counted ? count.toInt() : -1;
    in.kind = Incoming::SettingsSet;
    return in;
}

Incoming parseHello(const QString& position, const QByteArray& payload)
{
    Incoming in;
    in.hello.position = position;
    QJsonObject o;
    if (payload.size() > kMaxChatBytes || !readObject(payload, o) || !onlyKeys(o, {"v", "owner", "nonce"})
        || !readString(o, QStringLiteral("owner"), kMaxNameChars, in.hello.owner)
        || !readString(o, QStringLiteral("nonce"), kMaxNameChars, in.hello.nonce))
        return in;
    in.kind = Incoming::HelloSaid;
    return in;
}

// The sender comes from the payload, as the chat topic has no position level. An empty payload
// clears nothing here: it fails as JSON and stays Malformed.
Incoming parseChat(const QByteArray& payload)
{
    Incoming in;
    QJsonObject o;
    if (payload.size() > kMaxChatBytes || !readObject(payload, o) || !onlyKeys(o, {"v", "from", "text"})
        || !readString(o, QStringLiteral("from"), kMaxNameChars, in.chat.position)
        || !readString(o, QStringLiteral("text"), kMaxChatChars, in.chat.text) || in.chat.text.trimmed().isEmpty())
        return in;
    in.kind = Incoming::ChatLine;
    return in;
}
} // namespace

QString topicLevel(const QString& name)
{
    QString out;
    // Cut first, then replaced one for one, so the limit holds: "432 MHz" becomes "432_MHz".
    // Different names can end up the same.
    for (const QChar c : name.trimmed().left(kMaxNameChars))
        out.append(isNameChar(c) ? c : QLatin1Char('_'));
    // An empty name would make an empty topic level, which isTopicName refuses.
    return out.isEmpty() ? QStringLiteral("_") : out;
}

QString defaultContestId(const QString& contestName, const QString& startDate)
{
    // The 40 characters cover name, hyphen and date together: beside a ten-character date, a name
    // of up to 29 leaves the date whole.
    return topicLevel(contestName.trimmed() + QLatin1Char('-') + startDate.trimmed());
}

QString contestFilter(const QString& contest)
{
    return kRoot + QLatin1Char('/') + contest + QStringLiteral("/#");
}

QString contactTopic(const QString& contest, const QString& position, const QString& id)
{
    // The parts go in as given and must already be topic levels; a '/' in one would change the
    // level count that parse() goes by.
    return kRoot + QLatin1Char('/') + contest + QLatin1Char('/') + position + QStringLiteral("/qso/") + id;
}

QString settingsTopic(const QString& contest, const QString& position)
{
    return kRoot + QLatin1Char('/') + contest + QLatin1Char('/') + position + QStringLiteral("/settings");
}

QString chatTopic(const QString& contest)
{
    return kRoot + QLatin1Char('/') + contest + QStringLiteral("/chat");
}

QString helloTopic(const QString& contest, const QString& position)
{
    return kRoot + QLatin1Char('/') + contest + QLatin1Char('/') + position + QStringLiteral("/hello");
}

QString contactId(const QString& band, const QStringList& cells, int occurrence)
{
    // A missing cell counts as empty: band "144 MHz" with no cells and occurrence 1 gives
    // "144_MHz-_-_-_-1".
    const auto cell = [&](int col) { return col < cells.size() ? cells[col] : QString(); };
    return topicLevel(band) + QLatin1Char('-') + topicLevel(cell(LogRows::ColDate)) + QLatin1Char('-')
           + topicLevel(cell(LogRows::ColTime)) + QLatin1Char('-') + topicLevel(cell(LogRows::ColCall))
           + QLatin1Char('-') + QString::number(occurrence);
}

QVector<QString> contactIds(const QString& band, const LogRows& rows)
{
    QVector<QString> ids;
    if (rows.isEmptyLog())
        return ids;
    ids.reserve(rows.rowCount() - 1);
    ContactIdMaker maker(band);
    // Row 0 gets no id, so ids[0] belongs to row 1.
    for (int r = 1; r < rows.rowCount(); ++r)
        ids.append(maker.next(rows.row(r)));
    return ids;
}

ContactIdMaker::ContactIdMaker(const QString& band)
    : m_band(band), m_bandLevel(topicLevel(band) + QLatin1Char('-'))
{
}

QString ContactIdMaker::next(const QStringList& cells)
{
    const auto cell = [&](int col) { return col < cells.size() ? cells[col] : QString(); };
    QString id = m_bandLevel + topicLevel(cell(LogRows::ColDate)) + QLatin1Char('-') + topicLevel(cell(LogRows::ColTime))
                 + QLatin1Char('-') + topicLevel(cell(LogRows::ColCall)) + QLatin1Char('-');
    // The id without its number is the counting key, so two rows with equal content end in 1 and
    // 2. Rows must therefore be passed in log order from the first contact on.
    id += QString::number(++m_seen[id]);
    return id;
}

QByteArray encodeContact(const QString& band, const QStringList& cells)
{
    QJsonObject o;
    o.insert(QStringLiteral("v"), 1);
    o.insert(QStringLiteral("band"), band);
    // Surplus cells are cut off because parseContact accepts the exact column count; a shorter row
    // is not filled up.
    o.insert(QStringLiteral("cells"), QJsonArray::fromStringList(cells.mid(0, LogRows::ColumnCount)));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray encodeSettings(const QString& band, bool utf8, const QStringList& lines, const QString& owner, int count)
{
    QJsonObject o;
    if (!owner.isEmpty())
        o.insert(QStringLiteral("owner"), owner);
    if (count >= 0)
        o.insert(QStringLiteral("count"), count);
    o.insert(QStringLiteral("v"), 1);
    o.insert(QStringLiteral("band"), band);
    o.insert(QStringLiteral("utf8"), utf8);
    o.insert(QStringLiteral("lines"), QJsonArray::fromStringList(lines));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray encodeHello(const QString& owner, const QString& nonce)
{
    QJsonObject o;
    o.insert(QStringLiteral("v"), 1);
    o.insert(QStringLiteral("owner"), owner);
    o.insert(QStringLiteral("nonce"), nonce);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray encodeChat(const QString& position, const QString& text)
{
    QJsonObject o;
    o.insert(QStringLiteral("v"), 1);
    o.insert(QStringLiteral("from"), position);
    o.insert(QStringLiteral("text"), text);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

Incoming parse(const QString& contest, const QByteArray& topic, const QByteArray& payload)
{
    Incoming none;
    if (topic.size() > kMaxTopicBytes)
        return none;
    const QStringList levels = QString::fromUtf8(topic).split(QLatin1Char('/'));
    if (levels.size() < 3 || levels[0] != kRoot || levels[1] != contest)
        return none;
    if (levels.size() == 3 && levels[2] == QLatin1String("chat"))
        return parseChat(payload);
    if (!isTopicName(levels[2]))
        return none;
    if (levels.size() == 4 && levels[3] == QLatin1String("settings"))
        return parseSettings(levels[2], payload);
    if (levels.size() == 4 && levels[3] == QLatin1String("hello"))
        return parseHello(levels[2], payload);
    if (levels.size() == 5 && levels[3] == QLatin1String("qso") && isTopicName(levels[4]))
        return parseContact(levels[2], levels[4], payload);
    return none;
}

} // namespace StationMessages
