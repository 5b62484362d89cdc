/*
 * Supplies the station's captions for a language and words the count of positions. StationTextsFor
 * returns a complete set by value, and each set carries its own language as its last member. That
 * lets positionsText choose the plural form later without being told the language again. The
 * strings are matched to the struct's members by their order alone.
 */
#include "station/StationTexts.h"

namespace {
// English has one plural, so the two plural captions are the same text; positionsText uses the
// second one for Czech and Romanian only.
StationTexts english()
{
    // Filled by position: two swapped strings still compile, as both are QString, but their
    // captions then show up in each other's place. A member added to the struct needs its string
    // at the same place in all three sets.
    return {QStringLiteral("Station"), QStringLiteral("Station network..."), QStringLiteral("Station"),
            QStringLiteral("Station network"), QStringLiteral("Share this log with the station"),
            QStringLiteral("Broker"), QStringLiteral("Port"), QStringLiteral("TLS"), QStringLiteral("CA file"),
            QStringLiteral("User"), QStringLiteral("Password"), QStringLiteral("Position"), QStringLiteral("Contest"),
            QStringLiteral("Test"), QStringLiteral("Testing..."), QStringLiteral("Connected to the broker."),
            QStringLiteral("Restore this position from the station"),
            QStringLiteral("The position whose log is restored:"),
            QStringLiteral("The broker holds no position's log (connect first)."), QStringLiteral("OK"),
            QStringLiteral("Cancel"), QStringLiteral("Position"), QStringLiteral("Band"), QStringLiteral("Time"),
            QStringLiteral("Callsign"), QStringLiteral("Locator"), QStringLiteral("QRB"), QStringLiteral("QSOs"),
            QStringLiteral("Points"), QStringLiteral("ODX"), QStringLiteral("Send"), QStringLiteral("Worked on %1"),
            QStringLiteral("Station: connecting"), QStringLiteral("Station: 1 position"),
            QStringLiteral("Station: %1 positions"), QStringLiteral("Station: %1 positions"),
            QStringLiteral("Station: no broker, retrying"),
            QStringLiteral("Station: certificate refused, retrying"), QStringLiteral("Station: wrong user or password"),
            QStringLiteral("Station: refused, retrying"), Language::English};
}

// The captions are written without diacritics, unlike the Czech ones. The second plural caption
// differs from the first by the "de" that Romanian puts between the number and the noun from 20
// on.
StationTexts romanian()
{
    return {QStringLiteral("Statia"), QStringLiteral("Reteaua statiei..."), QStringLiteral("Statia"),
            QStringLiteral("Reteaua statiei"), QStringLiteral("Impartaseste logul cu statia"),
            QStringLiteral("Broker"), QStringLiteral("Port"), QStringLiteral("TLS"), QStringLiteral("Fisier CA"),
            QStringLiteral("Utilizator"), QStringLiteral("Parola"), QStringLiteral("Pozitia"), QStringLiteral("Concurs"),
            QStringLiteral("Test"), QStringLiteral("Se testeaza..."), QStringLiteral("Conectat la broker."),
            QStringLiteral("Reface aceasta pozitie din statie"),
            QStringLiteral("Pozitia al carei log se reface:"),
            QStringLiteral("Brokerul nu are logul niciunei pozitii (conectati-va intai)."), QStringLiteral("OK"),
            QStringLiteral("Renunta"), QStringLiteral("Pozitia"), QStringLiteral("Banda"), QStringLiteral("Ora"),
            QStringLiteral("Indicativ"), QStringLiteral("Locator"), QStringLiteral("QRB"), QStringLiteral("QSO-uri"),
            QStringLiteral("Puncte"), QStringLiteral("ODX"), QStringLiteral("Trimite"), QStringLiteral("Lucrat pe %1"),
            QStringLiteral("Statia: se conecteaza"), QStringLiteral("Statia: 1 pozitie"),
            QStringLiteral("Statia: %1 pozitii"), QStringLiteral("Statia: %1 de pozitii"),
            QStringLiteral("Statia: niciun broker, se reincearca"),
            QStringLiteral("Statia: certificat refuzat, se reincearca"),
            QStringLiteral("Statia: utilizator sau parola gresita"),
            QStringLiteral("Statia: refuzat, se reincearca"), Language::Romanian};
}

// The noun "pracoviště" is the same for one and for 2 to 4, so only the second plural caption has
// another form, "pracovišť". The literals hold characters outside ASCII, so the file's encoding
// has to be kept when it is edited.
StationTexts czech()
{
    return {QStringLiteral("Stanice"), QStringLiteral("Síť stanice..."), QStringLiteral("Stanice"),
            QStringLiteral("Síť stanice"), QStringLiteral("Sdílet deník se stanicí"), QStringLiteral("Broker"),
            QStringLiteral("Port"), QStringLiteral("TLS"), QStringLiteral("Soubor CA"), QStringLiteral("Uživatel"),
            QStringLiteral("Heslo"), QStringLiteral("Pracoviště"), QStringLiteral("Závod"), QStringLiteral("Test"),
            QStringLiteral("Testuji..."), QStringLiteral("Připojeno k brokeru."),
            QStringLiteral("Obnovit toto pracoviště ze stanice"),
            QStringLiteral("Pracoviště, jehož deník se obnoví:"),
            QStringLiteral("Broker nemá deník žádného pracoviště (nejprve se připojte)."), QStringLiteral("OK"),
            QStringLiteral("Zrušit"), QStringLiteral("Pracoviště"), QStringLiteral("Pásmo"), QStringLiteral("Čas"),
            QStringLiteral("Značka"), QStringLiteral("Lokátor"), QStringLiteral("QRB"), QStringLiteral("Spojení"),
            QStringLiteral("Body"), QStringLiteral("ODX"), QStringLiteral("Odeslat"), QStringLiteral("Pracováno na %1"),
            QStringLiteral("Stanice: připojuji"), QStringLiteral("Stanice: 1 pracoviště"),
            QStringLiteral("Stanice: %1 pracoviště"), QStringLiteral("Stanice: %1 pracovišť"),
            QStringLiteral("Stanice: broker nedostupný, zkouším znovu"),
            QStringLiteral("Stanice: certifikát odmítnut, zkouším znovu"),
            QStringLiteral("Stanice: chybný uživatel nebo heslo"),
            QStringLiteral("Stanice: odmítnuto, zkouším znovu"), Language::Czech};
}
}

// Chooses between three captions: a fixed one for exactly 1, which has no placeholder, and two
// plurals that take the count. In Czech, 3 gives the first plural, 0 and 5 the second. In Romanian
// the last two digits decide: 119 leaves 19 and takes the first plural, 120 leaves 20 and takes
// the second, and so does 100, which leaves 0. A count of 0 itself takes the first.
QString StationTexts::positionsText(int count) const
{
    if (count == 1)
        return stateOnePosition;
    // Stays false for English, which therefore shows 0 as "Station: 0 positions".
    bool many = false;
    if (language == Language::Czech)
        many = count < 2 || count > 4; // "pracovišť" for 0 and from 5 on
    else if (language == Language::Romanian)
        many = count != 0 && (count % 100 == 0 || count % 100 > 19); // "20 de pozitii", "101 pozitii"
    return (many ? statePositionsMany : statePositions).arg(count);
}

StationTexts StationTextsFor(Language language)
{
    switch (language) {
    case Language::Romanian:
        return romanian();
    case Language::Czech:
        return czech();
    // English is also the answer for a language that has no set here.
    default:
        return english();
    }
}
