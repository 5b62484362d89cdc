// The settings store's parser: any file reads, every key reads with its default or its value, a write
// changes only its key.
#include "FuzzSupport.h"

#include "storage/IniStore.h"

#include <cstdlib>

// Loads the input's lines into a detached store, reads it through fixed section and key pairs and
// through names cut from the input, then makes one write. An abort marks a broken rule: a value
// over the length limit, a write that does not read back, or a second key that changed with it.
// The other reads only have to return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TextFileContent content = fuzz::text(data, size);
    IniStore store = IniStore(QString()).detachedCopy();
    store.replaceLines(content.lines, content.encoding);

    static const char* const keys[][2] = {
        {"Interfata", "Limba"}, {"Setari", "Nume Log"}, {"Setari", "MoonContest"}, {"Setari", "Etapa 1-a start"},
        {"EDI", "PCall"},       {"EDI", "CQSOp"},       {"Statistica", "Multiplicator"}, {"", ""},
    };
    for (const auto& k : keys) {
        const QString section = QString::fromLatin1(k[0]), key = QString::fromLatin1(k[1]);
        if (store.readString(section, key, QStringLiteral("d")).size() > IniStore::kMaxValueLength)
            std::abort();
        store.readInteger(section, key, 7);
        store.readBool(section, key, true);
    }
    // Sections and keys taken from the input itself.
    for (const QString& line : content.lines.mid(0, 8)) {
        // "Log=x" gives the name "Log" and a line without '=' gives its whole trimmed text; the
        // name serves as section and key alike.
        const QString name = line.trimmed().section(QLatin1Char('='), 0, 0);
        store.readString(name, name, QString());
    }
    // Taken before the write, with a default that lets an absent key be compared too.
    const QString before = store.readString(QStringLiteral("EDI"), QStringLiteral("PCall"), QStringLiteral("none"));
    store.writeString(QStringLiteral("Setari"), QStringLiteral("Log"), QStringLiteral("OFFLINE Log"));
    if (store.readString(QStringLiteral("Setari"), QStringLiteral("Log"), QString()) != QLatin1String("OFFLINE Log"))
        std::abort();
    if (store.readString(QStringLiteral("EDI"), QStringLiteral("PCall"), QStringLiteral("none")) != before)
        std::abort();
    return 0;
}
