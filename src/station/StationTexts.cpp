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

namespace {
void addEnglish(StationTexts& t)
{
    t.testFailed = QStringLiteral("Not connected: %1.");
    t.hostDigitsOnly =
        QStringLiteral("\"%1\" is not a broker's host: give its name or address (the port goes in Port).");
    t.chatNotSent = QStringLiteral("Not sent: the station's broker is not connected. The line stays to be sent again.");
    t.chatUnread = QStringLiteral("Chat %1");
    t.chatUnreadTip = QStringLiteral("%1 unread chat lines (Log, Station)");
    t.stateLeft = QStringLiteral("Station: left, other contest");
    t.leftContest = QStringLiteral("The log opened is of another contest (%1). This position left the station "
                                   "network of %2 and publishes nothing from this log; it joins again when that "
                                   "contest's log is open.");
    t.stateNameTaken = QStringLiteral("Station: position name in use");
    t.nameTaken = QStringLiteral("The station already holds contacts of another log under the position name \"%1\". "
                                 "This log publishes nothing and clears nothing there: give this position another "
                                 "name (Log, Station network...), or restore that position's log.");
    t.otherPosition = QStringLiteral("Another log joined the station under this position's name \"%1\"; it publishes "
                                     "nothing there. One of the two needs another name (Log, Station network...).");
    t.restoreRefused = QStringLiteral("The restore refused what the station held that no log could hold:\n%1");
    t.permissionsFixed = QStringLiteral("station.ini (it holds the broker's password) could be read by other users "
                                        "of this computer; it is now readable by its owner only.");
}

void addRomanian(StationTexts& t)
{
    t.testFailed = QStringLiteral("Neconectat: %1.");
    t.hostDigitsOnly = QStringLiteral("\"%1\" nu este gazda unui broker: dati numele sau adresa ei "
                                      "(portul se scrie la Port).");
    t.chatNotSent =
        QStringLiteral("Netrimis: brokerul statiei nu este conectat. Randul ramane pentru a fi trimis din nou.");
    t.chatUnread = QStringLiteral("Chat %1");
    t.chatUnreadTip = QStringLiteral("%1 randuri de chat necitite (Log, Statia)");
    t.stateLeft = QStringLiteral("Statia: iesit, alt concurs");
    t.leftContest = QStringLiteral("Logul deschis este al altui concurs (%1). Aceasta pozitie a iesit din reteaua "
                                   "statiei pentru %2 si nu publica nimic din acest log; revine cand logul acelui "
                                   "concurs este deschis.");
    t.stateNameTaken = QStringLiteral("Statia: nume de pozitie ocupat");
    t.nameTaken = QStringLiteral("Statia are deja legaturi ale altui log sub numele de pozitie \"%1\". Acest log nu "
                                 "publica si nu sterge nimic acolo: dati acestei pozitii alt nume (Log, Reteaua "
                                 "statiei...) sau refaceti logul acelei pozitii.");
    t.otherPosition = QStringLiteral("Un alt log a intrat in statie sub numele acestei pozitii \"%1\"; el nu publica "
                                     "nimic acolo. Unul dintre ele are nevoie de alt nume (Log, Reteaua statiei...).");
    t.restoreRefused = QStringLiteral("Refacerea a refuzat ce avea statia si niciun log nu poate contine:\n%1");
    t.permissionsFixed = QStringLiteral("station.ini (contine parola brokerului) putea fi citit de alti utilizatori "
                                        "ai calculatorului; acum il poate citi doar proprietarul.");
}

void addCzech(StationTexts& t)
{
    t.testFailed = QStringLiteral("Nepřipojeno: %1.");
    t.hostDigitsOnly = QStringLiteral("„%1“ není hostitel brokeru: zadejte jeho jméno nebo adresu "
                                      "(port patří do pole Port).");
    t.chatNotSent = QStringLiteral("Neodesláno: broker stanice není připojen. Řádek zůstává k novému odeslání.");
    t.chatUnread = QStringLiteral("Chat %1");
    t.chatUnreadTip = QStringLiteral("Nepřečtené řádky chatu: %1 (Deník, Stanice)");
    t.stateLeft = QStringLiteral("Stanice: odpojeno, jiný závod");
    t.leftContest = QStringLiteral("Otevřený deník je z jiného závodu (%1). Toto pracoviště opustilo síť stanice "
                                   "závodu %2 a z tohoto deníku nic nezveřejňuje; vrátí se, až bude otevřen deník "
                                   "toho závodu.");
    t.stateNameTaken = QStringLiteral("Stanice: jméno pracoviště obsazeno");
    t.nameTaken = QStringLiteral("Stanice už má spojení jiného deníku pod jménem pracoviště „%1“. Tento deník tam nic "
                                 "nezveřejňuje ani nemaže: dejte pracovišti jiné jméno (Deník, Síť stanice...), "
                                 "nebo obnovte deník toho pracoviště.");
    t.otherPosition = QStringLiteral("Do stanice se připojil jiný deník pod jménem tohoto pracoviště „%1“; nic tam "
                                     "nezveřejňuje. Jeden z nich potřebuje jiné jméno (Deník, Síť stanice...).");
    t.restoreRefused = QStringLiteral("Obnova odmítla, co stanice měla a co žádný deník obsahovat nemůže:\n%1");
    t.permissionsFixed = QStringLiteral("station.ini (obsahuje heslo brokeru) mohli číst jiní uživatelé tohoto "
                                        "počítače; nyní jej může číst jen jeho vlastník.");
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
    StationTexts t;
    switch (language) {
    case Language::Romanian:
        t = romanian();
        addRomanian(t);
        break;
    case Language::Czech:
        t = czech();
        addCzech(t);
        break;
    default:
        t = english();
        addEnglish(t);
        break;
    }
    return t;
}
