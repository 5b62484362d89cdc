#include "i18n/Languages.h"
#include "cluster/AnnouncementCaptions.h"
#include "i18n/ImportMessages.h"
#include "export/LogCheck.h"
#include "i18n/LogCheckTexts.h"
#include "rig/RigReading.h"
#include "rig/RigTexts.h"
#include "station/StationTexts.h"

#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

// Registers both enums with Qt's meta-type system, because test data columns keep their values by
// meta-type and QFETCH reads them back the same way. The macro specializes a Qt template, so it
// has to stay at global scope, ahead of the anonymous namespace. Enums that are not registered
// here, such as ImportMessage and LogCheckIssue, travel through the tables as int and are cast
// back in the test.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(MsgSlot)

namespace {

// The order is part of the contract: logCheckLines_data pairs index 0, 1 and 2 with Romanian,
// English and Czech lines, and logCheckEveryIssueTranslated takes index 1 as the English
// reference. Language::None is left out, since for most functions it stands for no texts;
// importMessages appends it where a fallback is expected.
const QList<Language> kLanguages = {Language::Romanian, Language::English, Language::Czech};

// Linear search that returns the caption of the first pair whose object name matches exactly, case
// included. A second pair with the same name would go unnoticed here, which is why captions()
// counts the name and sameObjectNamesInEveryLanguage() checks for duplicates separately.
QString captionOf(const QList<QPair<QString, QString>>& captions, const QString& objectName)
{
    for (const auto& [name, caption] : captions) {
        if (name == objectName)
            return caption;
    }
    // A visible marker rather than an empty string: if an object name is dropped or renamed, the
    // comparison fails and prints this word, so a missing entry can be told apart from an entry
    // whose caption is empty.
    return u"<missing>"_s;
}

// Keeps list order and duplicates, and both matter to the callers: captionOrder() compares
// positions, while captions() and sameObjectNamesInEveryLanguage() look for repeated names.
QStringList namesOf(const QList<QPair<QString, QString>>& captions)
{
    QStringList names;
    for (const auto& pair : captions)
        names.append(pair.first);
    return names;
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    // The strip's radio line and the station network's line start with words an operator tells apart.
    void radioAndStationStripsReadApart_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Romanian") << int(Language::Romanian);
        QTest::newRow("English") << int(Language::English);
        QTest::newRow("Czech") << int(Language::Czech);
    }
    void radioAndStationStripsReadApart()
    {
        QFETCH(int, language);
        RigReading reading;
        reading.status = RigReading::Status::Connected;
        reading.frequencyHz = 144250000;
        reading.mode = QStringLiteral("USB");
        const QString radio = RigStateText(reading, RigTextsFor(Language(language)));
        const QString station = StationTextsFor(Language(language)).positionsText(2);
        auto firstWord = [](const QString& text) { return text.section(QLatin1Char(':'), 0, 0).left(4).toLower(); };
        QVERIFY2(firstWord(radio) != firstWord(station), qPrintable(radio + QStringLiteral(" / ") + station));
    }

    // Message boxes and the slot table behind them.
    void messages_data();
    void messages();
    void everyLanguageFillsAllSlots_data();
    void everyLanguageFillsAllSlots();
    void logExistsSecondLineIndent_data();
    void logExistsSecondLineIndent();
    void czechDiacriticsByCodePoint_data();
    void czechDiacriticsByCodePoint();
    void messageTableFollowsLastLanguage();

    // Captions of the main window, looked up by object name.
    void captions_data();
    void captions();
    void windowCaptionIsBannerInEveryLanguage_data();
    void windowCaptionIsBannerInEveryLanguage();
    void captionOrder();
    void sameObjectNamesInEveryLanguage();
    void separatorsAreDashes_data();
    void separatorsAreDashes();
    void menuHintsUseBlanksNotTabs();
    void designedCaptions_data();
    void designedCaptions();
    void designedOtherwiseRomanian();

    // Column headers of the log and spot tables, and the announcement form.
    void logHeaders_data();
    void logHeaders();
    void spotHeaders_data();
    void spotHeaders();
    void spotColumnWidths();
    void announcementCaptions_data();
    void announcementCaptions();

    // Behaviour without a language, the stored language setting, and the import texts.
    void noneGivesNothing();
    void languageFromSetting_data();
    void languageFromSetting();
    void settingValueRoundTrip();
    void importMessages_data();
    void importMessages();

    // Texts of the log check: findings, their line prefix, and the two messages around it.
    void logCheckLines_data();
    void logCheckLines();
    void logCheckEveryIssueTranslated_data();
    void logCheckEveryIssueTranslated();
    void logCheckMessages();
};

// One row per slot and language, 26 slots times 3 languages, 78 rows. The row name repeats
// language and slot so that a failure names the text at once. A new slot needs three rows here as
// well as new totals in the tests that expect 26.
void TestLanguages::messages_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<MsgSlot>("slot");
    QTest::addColumn<QString>("text");
    // The blank before and after the words belongs to the expected value in all three languages.
    // QCOMPARE on strings compares every character, so trimming the text in the program makes
    // these rows fail.
    QTest::newRow("Romanian MsgNoInternet")
        << Language::Romanian << MsgNoInternet << u" Nu exista conexiune la internet! "_s;
    QTest::newRow("English MsgNoInternet") << Language::English << MsgNoInternet << u" No internet connection! "_s;
    QTest::newRow("Czech MsgNoInternet") << Language::Czech << MsgNoInternet << u" Není spojení do internetu! "_s;
    QTest::newRow("Romanian MsgOutOfContest") << Language::Romanian << MsgOutOfContest << u"Stop concurs"_s;
    QTest::newRow("English MsgOutOfContest") << Language::English << MsgOutOfContest << u"Out of contest"_s;
    QTest::newRow("Czech MsgOutOfContest") << Language::Czech << MsgOutOfContest << u"Mimo čas závodu"_s;
    QTest::newRow("Romanian MsgFileSaved")
        << Language::Romanian << MsgFileSaved << u"Fisierul a fost salvat cu succes."_s;
    QTest::newRow("English MsgFileSaved")
        << Language::English << MsgFileSaved << u"The file has been successfully saved."_s;
    QTest::newRow("Czech MsgFileSaved") << Language::Czech << MsgFileSaved << u"Soubor byl úspěšně uložen."_s;
    QTest::newRow("Romanian MsgConfirmDeleteRow")
        << Language::Romanian << MsgConfirmDeleteRow << u"Doriti sa stergeti rindul selectat?"_s;
    QTest::newRow("English MsgConfirmDeleteRow")
        << Language::English << MsgConfirmDeleteRow << u"Do you want to delete selected row?"_s;
    QTest::newRow("Czech MsgConfirmDeleteRow")
        << Language::Czech << MsgConfirmDeleteRow << u"Chcete odstranit vybraný řádek?"_s;
    QTest::newRow("Romanian MsgLogCreated")
        << Language::Romanian << MsgLogCreated << u"Fisierul log a fost creat cu succes."_s;
    QTest::newRow("English MsgLogCreated")
        << Language::English << MsgLogCreated << u"The log file was created successfully"_s;
    QTest::newRow("Czech MsgLogCreated") << Language::Czech << MsgLogCreated
                                         << u"Soubor protokolu byl úspěšně vytvořen."_s;
    QTest::newRow("Romanian MsgWrongLocator") << Language::Romanian << MsgWrongLocator << u"Locator gresit!"_s;
    QTest::newRow("English MsgWrongLocator") << Language::English << MsgWrongLocator << u"Wrong locator!"_s;
    QTest::newRow("Czech MsgWrongLocator") << Language::Czech << MsgWrongLocator << u"Špatný lokátor!"_s;
    QTest::newRow("Romanian MsgWrongCallsign") << Language::Romanian << MsgWrongCallsign << u"Indicativ gresit"_s;
    QTest::newRow("English MsgWrongCallsign") << Language::English << MsgWrongCallsign << u"Wrong callsign!"_s;
    QTest::newRow("Czech MsgWrongCallsign") << Language::Czech << MsgWrongCallsign << u"Špatná volací značka!"_s;
    // The two-line warning is given whole here, with its CR LF and the indent of the second line.
    // logExistsSecondLineIndent() takes the same text apart, so a change of wording or indent has
    // to be made in both tables.
    QTest::newRow("Romanian MsgLogExists")
        << Language::Romanian << MsgLogExists
        << u"Atentie: Exista un fisier Log cu numele acesta!\r\n                     Alegeti un alt nume."_s;
    QTest::newRow("English MsgLogExists")
        << Language::English << MsgLogExists
        << u"Warning: A log file with this name already exists!\r\n             Please choose a different name."_s;
    QTest::newRow("Czech MsgLogExists")
        << Language::Czech << MsgLogExists
        << u"Upozornění: Soubor protokolu s tímto názvem již existuje!\r\n                             Zvolte prosím jiný název."_s;
    QTest::newRow("Romanian MsgConfirmCancelNewLog")
        << Language::Romanian << MsgConfirmCancelNewLog << u"Renuntati la crearea unui fisier log nou?"_s;
    QTest::newRow("English MsgConfirmCancelNewLog")
        << Language::English << MsgConfirmCancelNewLog << u"Do you want to cancel the creation of a new log file?"_s;
    QTest::newRow("Czech MsgConfirmCancelNewLog")
        << Language::Czech << MsgConfirmCancelNewLog << u"Chcete zrušit vytvoření nového logovacího souboru?"_s;
    // The doubled blank after "Ati" is part of the expected text; tidying it in one place alone
    // breaks the row.
    QTest::newRow("Romanian MsgClusterDisconnected")
        << Language::Romanian << MsgClusterDisconnected << u"Atentie: Ati  fost deconectat de la DXCluster!"_s;
    QTest::newRow("English MsgClusterDisconnected")
        << Language::English << MsgClusterDisconnected << u"Warning: You have been disconnected from the DXCluster!"_s;
    QTest::newRow("Czech MsgClusterDisconnected")
        << Language::Czech << MsgClusterDisconnected << u"Upozornění: Byli jste odpojeni od DXClusteru!"_s;
    QTest::newRow("Romanian MsgSpotNotConnected")
        << Language::Romanian << MsgSpotNotConnected << u"Nu pot trimite spot! Sinteti deconectat de la DxCluster"_s;
    QTest::newRow("English MsgSpotNotConnected")
        << Language::English << MsgSpotNotConnected << u"Cannot send spot! You are disconnected from the DXCluster."_s;
    QTest::newRow("Czech MsgSpotNotConnected")
        << Language::Czech << MsgSpotNotConnected << u"Nemohu odeslat spot! Jste odpojeni od DXClusteru."_s;
    QTest::newRow("Romanian MsgSaveChanges") << Language::Romanian << MsgSaveChanges << u"Salvati modificarile?"_s;
    QTest::newRow("English MsgSaveChanges") << Language::English << MsgSaveChanges << u"Save changes?"_s;
    QTest::newRow("Czech MsgSaveChanges") << Language::Czech << MsgSaveChanges << u"Uložit změny?"_s;
    QTest::newRow("Romanian MsgNoContestStart")
        << Language::Romanian << MsgNoContestStart << u"Atentie! Nu ati completat timpul de incepere al concursului"_s;
    QTest::newRow("English MsgNoContestStart")
        << Language::English << MsgNoContestStart << u"Warning! You have not entered the contest start time"_s;
    QTest::newRow("Czech MsgNoContestStart")
        << Language::Czech << MsgNoContestStart << u"Pozor! Nezadali jste čas zahájení soutěže"_s;
    QTest::newRow("Romanian MsgNoContestEnd")
        << Language::Romanian << MsgNoContestEnd << u"Atentie! Nu ati completat timpul de terminare al concursului"_s;
    QTest::newRow("English MsgNoContestEnd")
        << Language::English << MsgNoContestEnd << u"Warning! You have not entered the contest end time"_s;
    QTest::newRow("Czech MsgNoContestEnd")
        << Language::Czech << MsgNoContestEnd << u"Pozor! Nezadali jste čas ukončení soutěže"_s;
    QTest::newRow("Romanian MsgNoStage1Start")
        << Language::Romanian << MsgNoStage1Start << u"Atentie! Nu ati completat timpul de incepere a etapei 1-a"_s;
    QTest::newRow("English MsgNoStage1Start")
        << Language::English << MsgNoStage1Start << u"Warning! You have not entered the start time of stage 1"_s;
    QTest::newRow("Czech MsgNoStage1Start")
        << Language::Czech << MsgNoStage1Start << u"Pozor! Nezadali jste čas zahájení 1. etapy"_s;
    QTest::newRow("Romanian MsgNoStage1End")
        << Language::Romanian << MsgNoStage1End << u"Atentie! Nu ati completat timpul de terminare a etapei 1-a"_s;
    QTest::newRow("English MsgNoStage1End")
        << Language::English << MsgNoStage1End << u"Warning! You have not entered the end time of stage 1"_s;
    QTest::newRow("Czech MsgNoStage1End")
        << Language::Czech << MsgNoStage1End << u"Pozor! Nezadali jste čas ukončení 1. etapy"_s;
    QTest::newRow("Romanian MsgNoStage2Start")
        << Language::Romanian << MsgNoStage2Start << u"Atentie! Nu ati completat timpul de incepere a etapei 2-a"_s;
    QTest::newRow("English MsgNoStage2Start")
        << Language::English << MsgNoStage2Start << u"Warning! You have not entered the start time of stage 2"_s;
    QTest::newRow("Czech MsgNoStage2Start")
        << Language::Czech << MsgNoStage2Start << u"Pozor! Nezadali jste čas zahájení 2. etapy"_s;
    QTest::newRow("Romanian MsgNoStage2End")
        << Language::Romanian << MsgNoStage2End << u"Atentie! Nu ati completat timpul de terminare a etapei 2-a"_s;
    QTest::newRow("English MsgNoStage2End")
        << Language::English << MsgNoStage2End << u"Warning! You have not entered the end time of stage 2"_s;
    QTest::newRow("Czech MsgNoStage2End")
        << Language::Czech << MsgNoStage2End << u"Pozor! Nezadali jste čas ukončení 2. etapy"_s;
    QTest::newRow("Romanian MsgBadContestEnd")
        << Language::Romanian << MsgBadContestEnd
        << u"Atentie ! Data sau timpul de finalizare a concursului sint gresite!"_s;
    QTest::newRow("English MsgBadContestEnd")
        << Language::English << MsgBadContestEnd << u"Warning! The contest end date or time is incorrect!"_s;
    QTest::newRow("Czech MsgBadContestEnd")
        << Language::Czech << MsgBadContestEnd << u"Pozor! Datum nebo čas ukončení soutěže je nesprávný!"_s;
    QTest::newRow("Romanian MsgAnnounceNotConnected")
        << Language::Romanian << MsgAnnounceNotConnected
        << u"Nu pot transmite anuntul! Nu sinteti conectat la DxCluster!"_s;
    QTest::newRow("English MsgAnnounceNotConnected")
        << Language::English << MsgAnnounceNotConnected
        << u"Cannot send the announcement! You are not connected to DxCluster!"_s;
    QTest::newRow("Czech MsgAnnounceNotConnected")
        << Language::Czech << MsgAnnounceNotConnected << u"Nelze odeslat oznámení! Nejste připojeni k DxCluster!"_s;
    QTest::newRow("Romanian MsgAnnounceAlreadySent")
        << Language::Romanian << MsgAnnounceAlreadySent << u"Nu pot transmite anuntul! Acesta a fost deja transmis."_s;
    QTest::newRow("English MsgAnnounceAlreadySent")
        << Language::English << MsgAnnounceAlreadySent << u"Cannot send the announcement! It has already been sent."_s;
    QTest::newRow("Czech MsgAnnounceAlreadySent")
        << Language::Czech << MsgAnnounceAlreadySent << u"Nelze odeslat oznámení! Již bylo odesláno."_s;
    QTest::newRow("Romanian MsgAnnounceNoFrequency")
        << Language::Romanian << MsgAnnounceNoFrequency
        << u"Nu pot transmite anuntul! Frecventa de lucru nu a fost completata."_s;
    QTest::newRow("English MsgAnnounceNoFrequency")
        << Language::English << MsgAnnounceNoFrequency
        << u"Cannot send the announcement! Operating frequency has not been entered."_s;
    QTest::newRow("Czech MsgAnnounceNoFrequency")
        << Language::Czech << MsgAnnounceNoFrequency << u"Nelze odeslat oznámení! Pracovní frekvence nebyla zadána."_s;
    // These three texts end in a blank, in English after a colon, so whatever is put directly
    // behind them does not run into the last word. The blank is easily lost to an editor or a
    // formatter, and the row guards against that.
    QTest::newRow("Romanian MsgAnnounceOutOfBand") << Language::Romanian << MsgAnnounceOutOfBand
                                                   << u"Nu pot transmite anuntul! Frecventa setata nu este in banda "_s;
    QTest::newRow("English MsgAnnounceOutOfBand")
        << Language::English << MsgAnnounceOutOfBand
        << u"Cannot send the announcement! The set frequency is not in the band: "_s;
    QTest::newRow("Czech MsgAnnounceOutOfBand")
        << Language::Czech << MsgAnnounceOutOfBand << u"Nelze odeslat oznámení! Nastavená frekvence není v pásmu "_s;
    QTest::newRow("Romanian MsgAnnounceSent")
        << Language::Romanian << MsgAnnounceSent << u"Mesajul a fost transmis cu succes !"_s;
    QTest::newRow("English MsgAnnounceSent")
        << Language::English << MsgAnnounceSent << u"The message was sent successfully!"_s;
    QTest::newRow("Czech MsgAnnounceSent") << Language::Czech << MsgAnnounceSent << u"Zpráva byla úspěšně odeslána!"_s;
    QTest::newRow("Romanian MsgCallsignCaption") << Language::Romanian << MsgCallsignCaption << u"Indicativ"_s;
    QTest::newRow("English MsgCallsignCaption") << Language::English << MsgCallsignCaption << u"Callsign"_s;
    QTest::newRow("Czech MsgCallsignCaption") << Language::Czech << MsgCallsignCaption << u"Volací znak"_s;
    // English and Czech share "Dupe!" here. Equal texts in two languages are legitimate for
    // messages and captions, unlike the log check texts, where Romanian and Czech are each
    // required to differ from English.
    QTest::newRow("Romanian MsgDupe") << Language::Romanian << MsgDupe << u"Legatura dubla!"_s;
    QTest::newRow("English MsgDupe") << Language::English << MsgDupe << u"Dupe!"_s;
    QTest::newRow("Czech MsgDupe") << Language::Czech << MsgDupe << u"Dupe!"_s;
}

// Uses the slot as a plain list index, so the order of the enum and the order of the strings must
// agree. Swapping two strings in a language's list leaves the size right but fails here, for both
// slots concerned.
void TestLanguages::messages()
{
    QFETCH(Language, language);
    QFETCH(MsgSlot, slot);
    QFETCH(QString, text);
    QCOMPARE(MessageTexts(language).at(slot), text);
}

// A table with nothing but the three languages. windowCaptionIsBannerInEveryLanguage_data() and
// separatorsAreDashes_data() call it for their own tests, so a column added here would reach those
// tests as well.
void TestLanguages::everyLanguageFillsAllSlots_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Romanian") << Language::Romanian;
    QTest::newRow("English") << Language::English;
    QTest::newRow("Czech") << Language::Czech;
}

// Checks the list against the literal 26 and the enum's count against the same literal, so adding
// a slot without adding strings, or the reverse, fails. The loop then rejects blank entries and
// reports the index, for example "slot 7". When the number of slots changes, the 26 in
// messageTableFollowsLastLanguage() and noneGivesNothing() changes with it.
void TestLanguages::everyLanguageFillsAllSlots()
{
    QFETCH(Language, language);
    const QStringList texts = MessageTexts(language);
    QCOMPARE(texts.size(), 26);
    QCOMPARE(int(MsgSlotCount), 26);
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(!texts.at(i).isEmpty(), qPrintable(u"slot %1"_s.arg(i)));
}

// Gives the indent as a number instead of a run of blanks inside a literal, which is hard to count
// by eye: 21 for Romanian, 13 for English, 29 for Czech. The two lines are listed without line
// break or indent, and the test puts them together again.
void TestLanguages::logExistsSecondLineIndent_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("blanks");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("secondLine");
    QTest::newRow("Romanian") << Language::Romanian << 21 << u"Atentie: Exista un fisier Log cu numele acesta!"_s
                              << u"Alegeti un alt nume."_s;
    QTest::newRow("English") << Language::English << 13 << u"Warning: A log file with this name already exists!"_s
                             << u"Please choose a different name."_s;
    QTest::newRow("Czech") << Language::Czech << 29 << u"Upozornění: Soubor protokolu s tímto názvem již existuje!"_s
                           << u"Zvolte prosím jiný název."_s;
}

// Splits the message at its line break and rebuilds the second line from the indent width plus the
// bare text. For English that is 13 blanks followed by "Please choose a different name.", so one
// blank too many or too few shows up as a mismatch.
void TestLanguages::logExistsSecondLineIndent()
{
    QFETCH(Language, language);
    QFETCH(int, blanks);
    QFETCH(QString, firstLine);
    QFETCH(QString, secondLine);
    const QString text = MessageTexts(language).at(MsgLogExists);
    // Exactly one CR LF means the split below yields exactly two parts, which makes index 1 valid.
    // A bare LF would give a count of 0 and stop the test here, before the list is indexed.
    QCOMPARE(text.count(u"\r\n"_s), 1);
    const QStringList lines = text.split(u"\r\n"_s);
    QCOMPARE(lines.at(0), firstLine);
    QCOMPARE(lines.at(1), QString(blanks, u' ') + secondLine);
}

void TestLanguages::czechDiacriticsByCodePoint_data()
{
    // Built from code points, so a source file read in the wrong encoding cannot pass.
    QTest::addColumn<QString>("objectOrSlot");
    // The first column holds either a slot number written as text or the object name of a control;
    // the test tells them apart by trying to read a number.
    QTest::addColumn<QString>("text");
    // Slot numbers are typed as strings, so the compiler does not notice when the enum is
    // renumbered. Here "1" has to stay the position of MsgOutOfContest, and likewise 5, 6 and 11
    // for the rows that follow.
    QTest::newRow("MsgOutOfContest") << u"1"_s << u"Mimo \u010Das z\u00E1vodu"_s;
    QTest::newRow("MsgWrongLocator") << u"5"_s << u"\u0160patn\u00FD lok\u00E1tor!"_s;
    QTest::newRow("MsgWrongCallsign") << u"6"_s << u"\u0160patn\u00E1 volac\u00ED zna\u010Dka!"_s;
    QTest::newRow("MsgSaveChanges") << u"11"_s << u"Ulo\u017Eit zm\u011Bny?"_s;
    QTest::newRow("logqso") << u"logqso"_s << u"ULO\u017DIT"_s;
    QTest::newRow("Ceha1") << u"Ceha1"_s << u"\u010Cesky (CZ)"_s;
    QTest::newRow("DeleterowALTDEL1") << u"DeleterowALTDEL1"_s << u"Vymazat \u0159\u00E1dek           ALT+DEL"_s;
}

// Sends each row to one of two sources. "11" reads as a number, so the text comes from the Czech
// message list at index 11; "logqso" does not, so it is looked up among the Czech captions.
void TestLanguages::czechDiacriticsByCodePoint()
{
    QFETCH(QString, objectOrSlot);
    QFETCH(QString, text);
    bool isSlot = false;
    // toInt() accepts the string only if the whole of it is a number. "Ceha1" ends in a digit but
    // still sets isSlot to false, so it is correctly treated as an object name. The flag is what
    // counts, because the returned 0 on failure would also be a valid slot.
    const int slot = objectOrSlot.toInt(&isSlot);
    if (isSlot)
        QCOMPARE(MessageTexts(Language::Czech).at(slot), text);
    else
        QCOMPARE(captionOf(MainWindowCaptions(Language::Czech), objectOrSlot), text);
}

// Walks one MessageTable through its states in order: fresh, Czech, Romanian, None. Each fill()
// has to replace what the previous one left, so the order of the steps is the test.
void TestLanguages::messageTableFollowsLastLanguage()
{
    MessageTable table;
    // A fresh table already has its 26 entries, all usable by index though nothing was filled in.
    // Reading a slot before a language is chosen therefore gives an empty string and not an index
    // out of range.
    QCOMPARE(table.texts().size(), 26);
    QVERIFY(table[MsgCallsignCaption].isEmpty());
    table.fill(Language::Czech);
    QCOMPARE(table[MsgCallsignCaption], u"Volací znak"_s);
    // The second fill must overwrite the Czech texts. Three slots are read, including the last one
    // listed in messages_data(), so a fill that stopped early or appended to the list would show.
    table.fill(Language::Romanian);
    QCOMPARE(table[MsgCallsignCaption], u"Indicativ"_s);
    QCOMPARE(table[MsgDupe], u"Legatura dubla!"_s);
    QCOMPARE(table[MsgWrongCallsign], u"Indicativ gresit"_s);
    // None empties the texts but keeps the 26 entries, so indexing by slot stays valid afterwards.
    // The expected list holds null strings; QString treats null and empty as equal, so either form
    // passes.
    table.fill(Language::None);
    QCOMPARE(table.texts(), QStringList(26, QString()));
}

// One row per captioned control and language: 58 controls times 3 languages, 174 rows. The window
// caption and the eight separators are not in this table, since they read the same in every
// language and have tests of their own.
void TestLanguages::captions_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Romanian GroupBox1") << Language::Romanian << u"GroupBox1"_s << u"Indicativ"_s;
    QTest::newRow("English GroupBox1") << Language::English << u"GroupBox1"_s << u"Callsign"_s;
    QTest::newRow("Czech GroupBox1") << Language::Czech << u"GroupBox1"_s << u"Volací znak"_s;
    QTest::newRow("Romanian GroupBox2") << Language::Romanian << u"GroupBox2"_s << u"RST Tx"_s;
    QTest::newRow("English GroupBox2") << Language::English << u"GroupBox2"_s << u"Tx RS(T)"_s;
    QTest::newRow("Czech GroupBox2") << Language::Czech << u"GroupBox2"_s << u"Tx RS(T)"_s;
    QTest::newRow("Romanian GroupBox3") << Language::Romanian << u"GroupBox3"_s << u"RST Rx"_s;
    QTest::newRow("English GroupBox3") << Language::English << u"GroupBox3"_s << u"Rx RS(T)"_s;
    QTest::newRow("Czech GroupBox3") << Language::Czech << u"GroupBox3"_s << u"Rx RS(T)"_s;
    QTest::newRow("Romanian Label1") << Language::Romanian << u"Label1"_s << u"QRB ="_s;
    QTest::newRow("English Label1") << Language::English << u"Label1"_s << u"QRB ="_s;
    QTest::newRow("Czech Label1") << Language::Czech << u"Label1"_s << u"QRB ="_s;
    QTest::newRow("Romanian Label2") << Language::Romanian << u"Label2"_s << u"QTF ="_s;
    QTest::newRow("English Label2") << Language::English << u"Label2"_s << u"QTF ="_s;
    QTest::newRow("Czech Label2") << Language::Czech << u"Label2"_s << u"QTF ="_s;
    QTest::newRow("Romanian logqso") << Language::Romanian << u"logqso"_s << u"LOG QSO"_s;
    QTest::newRow("English logqso") << Language::English << u"logqso"_s << u"LOG QSO"_s;
    QTest::newRow("Czech logqso") << Language::Czech << u"logqso"_s << u"ULOŽIT"_s;
    QTest::newRow("Romanian GroupBox4") << Language::Romanian << u"GroupBox4"_s << u"Modul"_s;
    QTest::newRow("English GroupBox4") << Language::English << u"GroupBox4"_s << u"Mode"_s;
    QTest::newRow("Czech GroupBox4") << Language::Czech << u"GroupBox4"_s << u"Mód"_s;
    QTest::newRow("Romanian clear") << Language::Romanian << u"clear"_s << u"STERGE"_s;
    QTest::newRow("English clear") << Language::English << u"clear"_s << u"DELETE"_s;
    QTest::newRow("Czech clear") << Language::Czech << u"clear"_s << u"VYMAZAT"_s;
    QTest::newRow("Romanian Time") << Language::Romanian << u"Time"_s << u"Ora"_s;
    // One Romanian word can need different English ones depending on where it stands: "Ora" is
    // "Hour" on this control but "Time" in the headers of the log table. The lists are therefore
    // kept separately and cannot be merged by looking up the Romanian text.
    QTest::newRow("English Time") << Language::English << u"Time"_s << u"Hour"_s;
    QTest::newRow("Czech Time") << Language::Czech << u"Time"_s << u"Čas"_s;
    QTest::newRow("Romanian Label4") << Language::Romanian << u"Label4"_s << u"  HH  MM"_s;
    QTest::newRow("English Label4") << Language::English << u"Label4"_s << u"  HH  MM"_s;
    QTest::newRow("Czech Label4") << Language::Czech << u"Label4"_s << u"  HH  MM"_s;
    QTest::newRow("Romanian GroupBox7") << Language::Romanian << u"GroupBox7"_s << u"Data"_s;
    QTest::newRow("English GroupBox7") << Language::English << u"GroupBox7"_s << u"Date"_s;
    QTest::newRow("Czech GroupBox7") << Language::Czech << u"GroupBox7"_s << u"Datum"_s;
    // The blanks between the parts are expected exactly: four and four in Romanian. The designed
    // caption of the same label spaces them five and three, and designedCaptions_data() relies on
    // that difference.
    QTest::newRow("Romanian Label3") << Language::Romanian << u"Label3"_s << u"ZZ    LL    AAAA"_s;
    QTest::newRow("English Label3") << Language::English << u"Label3"_s << u"DD  MM   YYYY"_s;
    QTest::newRow("Czech Label3") << Language::Czech << u"Label3"_s << u"DD  MM   YYYY"_s;
    QTest::newRow("Romanian GroupBox6") << Language::Romanian << u"GroupBox6"_s << u"Banda"_s;
    QTest::newRow("English GroupBox6") << Language::English << u"GroupBox6"_s << u"Band"_s;
    QTest::newRow("Czech GroupBox6") << Language::Czech << u"GroupBox6"_s << u"Pásmo"_s;
    QTest::newRow("Romanian TabCtrl0") << Language::Romanian << u"TabCtrl0"_s << u"Log concurs"_s;
    QTest::newRow("English TabCtrl0") << Language::English << u"TabCtrl0"_s << u"Contest Log"_s;
    QTest::newRow("Czech TabCtrl0") << Language::Czech << u"TabCtrl0"_s << u"Deník"_s;
    QTest::newRow("Romanian TabCtrl1") << Language::Romanian << u"TabCtrl1"_s << u"DxCluster"_s;
    QTest::newRow("English TabCtrl1") << Language::English << u"TabCtrl1"_s << u"DXCluster"_s;
    QTest::newRow("Czech TabCtrl1") << Language::Czech << u"TabCtrl1"_s << u"DX Cluster"_s;
    QTest::newRow("Romanian TabCtrl2") << Language::Romanian << u"TabCtrl2"_s << u"Fisier EDI"_s;
    QTest::newRow("English TabCtrl2") << Language::English << u"TabCtrl2"_s << u"EDI File"_s;
    QTest::newRow("Czech TabCtrl2") << Language::Czech << u"TabCtrl2"_s << u"Soubor EDI"_s;
    QTest::newRow("Romanian TabCtrl3") << Language::Romanian << u"TabCtrl3"_s << u"Fisier ADIF"_s;
    QTest::newRow("English TabCtrl3") << Language::English << u"TabCtrl3"_s << u"ADIF File"_s;
    QTest::newRow("Czech TabCtrl3") << Language::Czech << u"TabCtrl3"_s << u"Soubor ADIF"_s;
    QTest::newRow("Romanian DXC") << Language::Romanian << u"DXC"_s << u"DXC"_s;
    QTest::newRow("English DXC") << Language::English << u"DXC"_s << u"DXC"_s;
    QTest::newRow("Czech DXC") << Language::Czech << u"DXC"_s << u"DXC"_s;
    QTest::newRow("Romanian SendSpot") << Language::Romanian << u"SendSpot"_s << u"SPOT"_s;
    QTest::newRow("English SendSpot") << Language::English << u"SendSpot"_s << u"SPOT"_s;
    QTest::newRow("Czech SendSpot") << Language::Czech << u"SendSpot"_s << u"SPOT"_s;
    QTest::newRow("Romanian Log1") << Language::Romanian << u"Log1"_s << u"Log"_s;
    QTest::newRow("English Log1") << Language::English << u"Log1"_s << u"Log"_s;
    QTest::newRow("Czech Log1") << Language::Czech << u"Log1"_s << u"Deník"_s;
    QTest::newRow("Romanian Newlog1") << Language::Romanian << u"Newlog1"_s << u"Log nou"_s;
    QTest::newRow("English Newlog1") << Language::English << u"Newlog1"_s << u"New Log"_s;
    QTest::newRow("Czech Newlog1") << Language::Czech << u"Newlog1"_s << u"Nový deník"_s;
    QTest::newRow("Romanian IncarcaLOG1") << Language::Romanian << u"IncarcaLOG1"_s << u"Incarca log"_s;
    QTest::newRow("English IncarcaLOG1") << Language::English << u"IncarcaLOG1"_s << u"Open Log"_s;
    QTest::newRow("Czech IncarcaLOG1") << Language::Czech << u"IncarcaLOG1"_s << u"Otevřít deník"_s;
    QTest::newRow("Romanian Onlinelog1") << Language::Romanian << u"Onlinelog1"_s << u"Online log"_s;
    QTest::newRow("English Onlinelog1") << Language::English << u"Onlinelog1"_s << u"Online Log"_s;
    QTest::newRow("Czech Onlinelog1") << Language::Czech << u"Onlinelog1"_s << u"Online deník"_s;
    QTest::newRow("Romanian Offlinelog1") << Language::Romanian << u"Offlinelog1"_s << u"Offline log"_s;
    QTest::newRow("English Offlinelog1") << Language::English << u"Offlinelog1"_s << u"Offline Log"_s;
    QTest::newRow("Czech Offlinelog1") << Language::Czech << u"Offlinelog1"_s << u"Offline deník"_s;
    QTest::newRow("Romanian Printlog1") << Language::Romanian << u"Printlog1"_s << u"Tipareste log"_s;
    QTest::newRow("English Printlog1") << Language::English << u"Printlog1"_s << u"Print Log"_s;
    QTest::newRow("Czech Printlog1") << Language::Czech << u"Printlog1"_s << u"Tisk deníku"_s;
    QTest::newRow("Romanian A4Sheet1") << Language::Romanian << u"A4Sheet1"_s << u"A4 "_s;
    QTest::newRow("English A4Sheet1") << Language::English << u"A4Sheet1"_s << u"A4 "_s;
    QTest::newRow("Czech A4Sheet1") << Language::Czech << u"A4Sheet1"_s << u"A4 "_s;
    QTest::newRow("Romanian Letter1") << Language::Romanian << u"Letter1"_s << u"Letter"_s;
    QTest::newRow("English Letter1") << Language::English << u"Letter1"_s << u"Letter"_s;
    QTest::newRow("Czech Letter1") << Language::Czech << u"Letter1"_s << u"Letter"_s;
    QTest::newRow("Romanian Configure1") << Language::Romanian << u"Configure1"_s << u"Configurare"_s;
    QTest::newRow("English Configure1") << Language::English << u"Configure1"_s << u"Configure"_s;
    QTest::newRow("Czech Configure1") << Language::Czech << u"Configure1"_s << u"Nastavení"_s;
    QTest::newRow("Romanian Edit1") << Language::Romanian << u"Edit1"_s << u"Editare"_s;
    QTest::newRow("English Edit1") << Language::English << u"Edit1"_s << u"Edit"_s;
    QTest::newRow("Czech Edit1") << Language::Czech << u"Edit1"_s << u"Editace"_s;
    // The shortcut hint is plain text inside the caption, set off by a run of blanks. The run is
    // chosen per caption and language, so it has to be copied exactly; menuHintsUseBlanksNotTabs()
    // makes sure no tab takes its place.
    QTest::newRow("Romanian Editrow1") << Language::Romanian << u"Editrow1"_s << u"Modifica rand            ALT+E"_s;
    QTest::newRow("English Editrow1") << Language::English << u"Editrow1"_s << u"Edit Row            ALT+E"_s;
    QTest::newRow("Czech Editrow1") << Language::Czech << u"Editrow1"_s << u"Editovat řádek            ALT+E"_s;
    QTest::newRow("Romanian DeleterowALTDEL1")
        << Language::Romanian << u"DeleterowALTDEL1"_s << u"Sterge rand                 ALT+DEL"_s;
    QTest::newRow("English DeleterowALTDEL1")
        << Language::English << u"DeleterowALTDEL1"_s << u"Delete Row                 ALT+DEL"_s;
    // The same Czech text is spelled with escaped code points in
    // czechDiacriticsByCodePoint_data(), so a change to its words or blanks belongs in both
    // tables.
    QTest::newRow("Czech DeleterowALTDEL1")
        << Language::Czech << u"DeleterowALTDEL1"_s << u"Vymazat řádek           ALT+DEL"_s;
    QTest::newRow("Romanian FindCTRLF1") << Language::Romanian << u"FindCTRLF1"_s
                                         << u"Cauta                          CTRL+F"_s;
    QTest::newRow("English FindCTRLF1") << Language::English << u"FindCTRLF1"_s
                                        << u"Find                          CTRL+F"_s;
    QTest::newRow("Czech FindCTRLF1") << Language::Czech << u"FindCTRLF1"_s
                                      << u"Hledat                         CTRL+F"_s;
    QTest::newRow("Romanian FindnextF31") << Language::Romanian << u"FindnextF31"_s << u"Continua cautarea    F3"_s;
    QTest::newRow("English FindnextF31") << Language::English << u"FindnextF31"_s << u"Find Next        F3"_s;
    QTest::newRow("Czech FindnextF31") << Language::Czech << u"FindnextF31"_s << u"Hledat další                F3"_s;
    QTest::newRow("Romanian BackSpace1") << Language::Romanian << u"BackSpace1"_s << u"BackSpace"_s;
    QTest::newRow("English BackSpace1") << Language::English << u"BackSpace1"_s << u"BackSpace"_s;
    QTest::newRow("Czech BackSpace1") << Language::Czech << u"BackSpace1"_s << u"BackSpace"_s;
    QTest::newRow("Romanian Stergetot1") << Language::Romanian << u"Stergetot1"_s << u"Sterge tot"_s;
    QTest::newRow("English Stergetot1") << Language::English << u"Stergetot1"_s << u"Delete All"_s;
    QTest::newRow("Czech Stergetot1") << Language::Czech << u"Stergetot1"_s << u"Vymaže vše"_s;
    QTest::newRow("Romanian Stergecaracter1") << Language::Romanian << u"Stergecaracter1"_s << u"Sterge caracter"_s;
    QTest::newRow("English Stergecaracter1") << Language::English << u"Stergecaracter1"_s << u"Delete Char"_s;
    QTest::newRow("Czech Stergecaracter1") << Language::Czech << u"Stergecaracter1"_s << u"Vymaže znak"_s;
    QTest::newRow("Romanian Export2") << Language::Romanian << u"Export2"_s << u"Export"_s;
    QTest::newRow("English Export2") << Language::English << u"Export2"_s << u"Export"_s;
    QTest::newRow("Czech Export2") << Language::Czech << u"Export2"_s << u"Export"_s;
    QTest::newRow("Romanian ExportEDI1") << Language::Romanian << u"ExportEDI1"_s << u"Export EDI"_s;
    QTest::newRow("English ExportEDI1") << Language::English << u"ExportEDI1"_s << u"Export As EDI"_s;
    QTest::newRow("Czech ExportEDI1") << Language::Czech << u"ExportEDI1"_s << u"Export do EDI"_s;
    QTest::newRow("Romanian ExportADIF1") << Language::Romanian << u"ExportADIF1"_s << u"Export ADIF"_s;
    QTest::newRow("English ExportADIF1") << Language::English << u"ExportADIF1"_s << u"Export As ADIF"_s;
    QTest::newRow("Czech ExportADIF1") << Language::Czech << u"ExportADIF1"_s << u"Export do ADIF"_s;
    QTest::newRow("Romanian ExportHTML1") << Language::Romanian << u"ExportHTML1"_s << u"Export HTML"_s;
    QTest::newRow("English ExportHTML1") << Language::English << u"ExportHTML1"_s << u"Export As HTML"_s;
    QTest::newRow("Czech ExportHTML1") << Language::Czech << u"ExportHTML1"_s << u"Export do HTML"_s;
    QTest::newRow("Romanian Hartalegaturilor1")
        << Language::Romanian << u"Hartalegaturilor1"_s << u"Harta legaturilor"_s;
    QTest::newRow("English Hartalegaturilor1") << Language::English << u"Hartalegaturilor1"_s << u"QSOs Map"_s;
    QTest::newRow("Czech Hartalegaturilor1") << Language::Czech << u"Hartalegaturilor1"_s << u"Mapa QSO"_s;
    QTest::newRow("Romanian DXCluster1") << Language::Romanian << u"DXCluster1"_s << u"DXCluster"_s;
    QTest::newRow("English DXCluster1") << Language::English << u"DXCluster1"_s << u"DXCluster"_s;
    QTest::newRow("Czech DXCluster1") << Language::Czech << u"DXCluster1"_s << u"DXCluster"_s;
    QTest::newRow("Romanian Selectare1") << Language::Romanian << u"Selectare1"_s << u"Selectare nod"_s;
    QTest::newRow("English Selectare1") << Language::English << u"Selectare1"_s << u"Select Node"_s;
    QTest::newRow("Czech Selectare1") << Language::Czech << u"Selectare1"_s << u"Vybrat nód"_s;
    QTest::newRow("Romanian ConectareDXC") << Language::Romanian << u"ConectareDXC"_s << u"Conectare"_s;
    QTest::newRow("English ConectareDXC") << Language::English << u"ConectareDXC"_s << u"Connect"_s;
    QTest::newRow("Czech ConectareDXC") << Language::Czech << u"ConectareDXC"_s << u"Připojit"_s;
    QTest::newRow("Romanian DeconectareDXC") << Language::Romanian << u"DeconectareDXC"_s << u"Deconectare"_s;
    QTest::newRow("English DeconectareDXC") << Language::English << u"DeconectareDXC"_s << u"Close Connection"_s;
    QTest::newRow("Czech DeconectareDXC") << Language::Czech << u"DeconectareDXC"_s << u"Odpojit"_s;
    QTest::newRow("Romanian TrimiteSpot") << Language::Romanian << u"TrimiteSpot"_s << u"Trimite spot"_s;
    QTest::newRow("English TrimiteSpot") << Language::English << u"TrimiteSpot"_s << u"Send Spot"_s;
    QTest::newRow("Czech TrimiteSpot") << Language::Czech << u"TrimiteSpot"_s << u"Odeslat spot"_s;
    QTest::newRow("Romanian AfiseazaButoane1") << Language::Romanian << u"AfiseazaButoane1"_s << u"Afiseaza butoane"_s;
    QTest::newRow("English AfiseazaButoane1") << Language::English << u"AfiseazaButoane1"_s << u"Show Buttons"_s;
    QTest::newRow("Czech AfiseazaButoane1") << Language::Czech << u"AfiseazaButoane1"_s << u"Zobrazit tlačítka"_s;
    QTest::newRow("Romanian Limba1") << Language::Romanian << u"Limba1"_s << u"Limba"_s;
    QTest::newRow("English Limba1") << Language::English << u"Limba1"_s << u"Language"_s;
    QTest::newRow("Czech Limba1") << Language::Czech << u"Limba1"_s << u"Jazyk"_s;
    // The names in the language menu are translated as well: Romanian shows "Romana (RO)" where
    // English and Czech show "Romanian (RO)". These captions are separate from the setting values
    // "Romana", "Engleza" and "Ceha", which do not change with the language.
    QTest::newRow("Romanian Romana1") << Language::Romanian << u"Romana1"_s << u"Romana (RO)"_s;
    QTest::newRow("English Romana1") << Language::English << u"Romana1"_s << u"Romanian (RO)"_s;
    QTest::newRow("Czech Romana1") << Language::Czech << u"Romana1"_s << u"Romanian (RO)"_s;
    QTest::newRow("Romanian Engleza1") << Language::Romanian << u"Engleza1"_s << u"Engleza (ENG)"_s;
    QTest::newRow("English Engleza1") << Language::English << u"Engleza1"_s << u"English (ENG)"_s;
    QTest::newRow("Czech Engleza1") << Language::Czech << u"Engleza1"_s << u"English (ENG)"_s;
    QTest::newRow("Romanian Ceha1") << Language::Romanian << u"Ceha1"_s << u"Ceha (CZ)"_s;
    QTest::newRow("English Ceha1") << Language::English << u"Ceha1"_s << u"Czech (CZ)"_s;
    QTest::newRow("Czech Ceha1") << Language::Czech << u"Ceha1"_s << u"Česky (CZ)"_s;
    QTest::newRow("Romanian Ajutor1") << Language::Romanian << u"Ajutor1"_s << u"Ajutor"_s;
    QTest::newRow("English Ajutor1") << Language::English << u"Ajutor1"_s << u"Help"_s;
    QTest::newRow("Czech Ajutor1") << Language::Czech << u"Ajutor1"_s << u"Pomoc"_s;
    QTest::newRow("Romanian Dorescsaincepunlognou1")
        << Language::Romanian << u"Dorescsaincepunlognou1"_s << u"Doresc sa incep un log nou"_s;
    QTest::newRow("English Dorescsaincepunlognou1")
        << Language::English << u"Dorescsaincepunlognou1"_s << u"Start a New Log"_s;
    QTest::newRow("Czech Dorescsaincepunlognou1")
        << Language::Czech << u"Dorescsaincepunlognou1"_s << u"Otevřít nový deník"_s;
    QTest::newRow("Romanian Dorescsaincarcunaltlog1")
        << Language::Romanian << u"Dorescsaincarcunaltlog1"_s << u"Doresc sa incarc un alt log"_s;
    QTest::newRow("English Dorescsaincarcunaltlog1")
        << Language::English << u"Dorescsaincarcunaltlog1"_s << u"Open Another Log"_s;
    QTest::newRow("Czech Dorescsaincarcunaltlog1")
        << Language::Czech << u"Dorescsaincarcunaltlog1"_s << u"Otevřít jiný deník"_s;
    QTest::newRow("Romanian DorescsasalvezfisierulEDI1")
        << Language::Romanian << u"DorescsasalvezfisierulEDI1"_s << u"Doresc sa salvez fisierul EDI"_s;
    QTest::newRow("English DorescsasalvezfisierulEDI1")
        << Language::English << u"DorescsasalvezfisierulEDI1"_s << u"Save As EDI File"_s;
    QTest::newRow("Czech DorescsasalvezfisierulEDI1")
        << Language::Czech << u"DorescsasalvezfisierulEDI1"_s << u"Uložit jako soubor EDI"_s;
    QTest::newRow("Romanian DorescsasalvezfisierulADIF1")
        << Language::Romanian << u"DorescsasalvezfisierulADIF1"_s << u"Doresc sa salvez fisierul ADIF"_s;
    QTest::newRow("English DorescsasalvezfisierulADIF1")
        << Language::English << u"DorescsasalvezfisierulADIF1"_s << u"Save As ADIF File"_s;
    QTest::newRow("Czech DorescsasalvezfisierulADIF1")
        << Language::Czech << u"DorescsasalvezfisierulADIF1"_s << u"Uložit jako soubor ADIF"_s;
    QTest::newRow("Romanian Verificalog1") << Language::Romanian << u"Verificalog1"_s << u"Verifica log"_s;
    QTest::newRow("English Verificalog1") << Language::English << u"Verificalog1"_s << u"Check log"_s;
    QTest::newRow("Czech Verificalog1") << Language::Czech << u"Verificalog1"_s << u"Kontrola deníku"_s;
    QTest::newRow("Romanian Info1") << Language::Romanian << u"Info1"_s << u"Info"_s;
    QTest::newRow("English Info1") << Language::English << u"Info1"_s << u"Info"_s;
    QTest::newRow("Czech Info1") << Language::Czech << u"Info1"_s << u"Info"_s;
}

// Looks the control up in the full caption list of the language and compares its text. The list is
// fetched once per row and used for both checks.
void TestLanguages::captions()
{
    QFETCH(Language, language);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    const auto captions = MainWindowCaptions(language);
    // Has to come before the lookup: captionOf() stops at the first match, so a second entry with
    // another text would stay hidden. A count of 0 also fails here, with a clearer cause than a
    // wrong caption.
    QCOMPARE(namesOf(captions).count(objectName), 1);
    QCOMPARE(captionOf(captions, objectName), caption);
}

// Borrows the plain three-language table. The rows land in the table of whichever test function is
// being prepared, so calling another data slot directly works.
void TestLanguages::windowCaptionIsBannerInEveryLanguage_data()
{
    everyLanguageFillsAllSlots_data();
}

// The window's own entry must come first and carry the same banner in all three languages. When
// the banner changes, this literal changes for all of them at once; the designed caption has a
// different banner, checked in designedCaptions_data().
void TestLanguages::windowCaptionIsBannerInEveryLanguage()
{
    QFETCH(Language, language);
    const auto captions = MainWindowCaptions(language);
    // Protects the two calls of first() below, which need at least one element.
    QVERIFY(!captions.isEmpty());
    QCOMPARE(captions.first().first, u"TForm1"_s);
    QCOMPARE(captions.first().second, u"Vantrebisko   vers.09.04.2026 RO-ENG-CZ"_s);
}

// Checks the sequence of names on the English list alone; sameObjectNamesInEveryLanguage() then
// carries the result over to the other languages and the designed captions by comparing whole name
// lists.
void TestLanguages::captionOrder()
{
    // Window caption, entry frames and labels, tabs, buttons, then the menus in menu order.
    const QStringList names = namesOf(MainWindowCaptions(Language::English));
    // The first 22 names: the window, the 19 controls outside the menus, and the first two menu
    // entries. The last two overlap with the menu list below, so the step from the buttons to the
    // menus is pinned too.
    const QStringList expectedStart = {u"TForm1"_s,   u"GroupBox1"_s, u"GroupBox2"_s, u"GroupBox3"_s, u"Label1"_s,
                                       u"Label2"_s,   u"logqso"_s,    u"GroupBox4"_s, u"clear"_s,     u"Time"_s,
                                       u"Label4"_s,   u"GroupBox7"_s, u"Label3"_s,    u"GroupBox6"_s, u"TabCtrl0"_s,
                                       u"TabCtrl1"_s, u"TabCtrl2"_s,  u"TabCtrl3"_s,  u"DXC"_s,       u"SendSpot"_s,
                                       u"Log1"_s,     u"Newlog1"_s};
    // mid() returns fewer elements if the list is shorter than asked, so a list that is too short
    // fails the comparison and is not read past its end. Once this has passed, the list is known
    // not to be empty and last() is valid.
    QCOMPARE(names.mid(0, expectedStart.size()), expectedStart);
    QCOMPARE(names.last(), u"Info1"_s);

    // The 39 menu names in their order, without separators. Together with the 19 controls before
    // them they make up the 58 that sameObjectNamesInEveryLanguage() counts.
    const QStringList menuOrder = {u"Log1"_s,
                                   u"Newlog1"_s,
                                   u"IncarcaLOG1"_s,
                                   u"Onlinelog1"_s,
                                   u"Offlinelog1"_s,
                                   u"Printlog1"_s,
                                   u"A4Sheet1"_s,
                                   u"Letter1"_s,
                                   u"Configure1"_s,
                                   u"Edit1"_s,
                                   u"Editrow1"_s,
                                   u"DeleterowALTDEL1"_s,
                                   u"FindCTRLF1"_s,
                                   u"FindnextF31"_s,
                                   u"BackSpace1"_s,
                                   u"Stergetot1"_s,
                                   u"Stergecaracter1"_s,
                                   u"Export2"_s,
                                   u"ExportEDI1"_s,
                                   u"ExportADIF1"_s,
                                   u"ExportHTML1"_s,
                                   u"Hartalegaturilor1"_s,
                                   u"Verificalog1"_s,
                                   u"DXCluster1"_s,
                                   u"Selectare1"_s,
                                   u"ConectareDXC"_s,
                                   u"DeconectareDXC"_s,
                                   u"TrimiteSpot"_s,
                                   u"AfiseazaButoane1"_s,
                                   u"Limba1"_s,
                                   u"Romana1"_s,
                                   u"Engleza1"_s,
                                   u"Ceha1"_s,
                                   u"Ajutor1"_s,
                                   u"Dorescsaincepunlognou1"_s,
                                   u"Dorescsaincarcunaltlog1"_s,
                                   u"DorescsasalvezfisierulEDI1"_s,
                                   u"DorescsasalvezfisierulADIF1"_s,
                                   u"Info1"_s};
    // Starts at "Log1", which the comparison above has fixed at index 20, so indexOf() cannot come
    // back empty-handed. What remains is 47 names: 67 in total less the 20 before the menus.
    QStringList menuNames = names.mid(names.indexOf(u"Log1"_s));
    // Drops the separators N1 to N8 so that menu order can be compared without them: 47 less 8
    // leaves the 39 expected. The length test is needed because "Newlog1" also begins with N and
    // has to stay.
    menuNames.removeIf([](const QString& name) { return name.size() == 2 && name.startsWith(u'N'); });
    QCOMPARE(menuNames, menuOrder);

    // The node items carry callsigns, not captions of a language.
    for (const QString& name : names)
        QVERIFY2(!name.startsWith(u"Nod"_s), qPrintable(name));
}

// Ties all caption lists to one another: Romanian is checked for duplicates, and English, Czech
// and the designed list must then show the same names in the same order. Adding a control to one
// list means adding it at the same position in the other three.
void TestLanguages::sameObjectNamesInEveryLanguage()
{
    const QStringList romanian = namesOf(MainWindowCaptions(Language::Romanian));
    // A set drops repeats, so equal sizes mean that every name occurs once. Doing this for
    // Romanian is enough, because the comparisons that follow require the other lists to be
    // identical to it.
    QCOMPARE(QSet<QString>(romanian.begin(), romanian.end()).size(), romanian.size());
    QCOMPARE(namesOf(MainWindowCaptions(Language::English)), romanian);
    QCOMPARE(namesOf(MainWindowCaptions(Language::Czech)), romanian);
    QCOMPARE(namesOf(DesignedCaptions()), romanian);
    // Window caption + 58 controls + 8 separators.
    QCOMPARE(romanian.size(), 1 + 58 + 8);
}

void TestLanguages::separatorsAreDashes_data()
{
    everyLanguageFillsAllSlots_data();
}

// Builds the names N1 to N8 and expects a single dash for each. A separator that is absent gives
// the lookup's marker text and fails just like one with a wrong caption.
void TestLanguages::separatorsAreDashes()
{
    QFETCH(Language, language);
    const auto captions = MainWindowCaptions(language);
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(captionOf(captions, u"N%1"_s.arg(i)), u"-"_s);
}

// Goes through every caption of the three languages and rejects tab characters, naming the control
// in the failure. The exact length of the blank runs is left to captions().
void TestLanguages::menuHintsUseBlanksNotTabs()
{
    for (Language language : kLanguages) {
        for (const auto& [name, caption] : MainWindowCaptions(language))
            QVERIFY2(!caption.contains(u'\t'), qPrintable(name));
    }
}

// The first six rows are the captions that differ from the Romanian list; the last four are
// samples that are the same in both. designedOtherwiseRomanian() checks that split over the whole
// list.
void TestLanguages::designedCaptions_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("window") << u"TForm1"_s << u"Vantrebisko   vers.14.11.2025 RO-ENG-CZ MOON (3)"_s;
    QTest::newRow("GroupBox3") << u"GroupBox3"_s << u"RST Rx Loc QTH"_s;
    // Same letters and same overall length as the Romanian caption, 16 characters, but with the
    // middle part one place further right: 5 and 3 blanks against 4 and 4. A check of the length
    // alone would not tell them apart.
    QTest::newRow("Label3 five and three blanks") << u"Label3"_s << u"ZZ     LL   AAAA"_s;
    QTest::newRow("Romana1") << u"Romana1"_s << u"Romana"_s;
    QTest::newRow("Engleza1") << u"Engleza1"_s << u"Engleza"_s;
    QTest::newRow("Ceha1") << u"Ceha1"_s << u"Ceha"_s;
    QTest::newRow("GroupBox1 as Romanian") << u"GroupBox1"_s << u"Indicativ"_s;
    QTest::newRow("Label4 as Romanian") << u"Label4"_s << u"  HH  MM"_s;
    QTest::newRow("Editrow1 as Romanian") << u"Editrow1"_s << u"Modifica rand            ALT+E"_s;
    QTest::newRow("TabCtrl0 as Romanian") << u"TabCtrl0"_s << u"Log concurs"_s;
}

// DesignedCaptions() takes no language; it is a single fixed list with the same object names as
// the translated ones.
void TestLanguages::designedCaptions()
{
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QCOMPARE(captionOf(DesignedCaptions(), objectName), caption);
}

// Compares the designed list with the Romanian one pair by pair and in both directions: the six
// named entries must differ and the rest must be equal. Bringing one of the six into line with
// Romanian therefore also fails until its name is taken out of the set.
void TestLanguages::designedOtherwiseRomanian()
{
    const QSet<QString> differing = {u"TForm1"_s, u"GroupBox3"_s, u"Label3"_s, u"Romana1"_s, u"Engleza1"_s, u"Ceha1"_s};
    const auto designed = DesignedCaptions();
    const auto romanian = MainWindowCaptions(Language::Romanian);
    // Equal sizes are required first, because the loop uses one index for both lists.
    QCOMPARE(designed.size(), romanian.size());
    for (int i = 0; i < designed.size(); ++i) {
        // Confirms that both entries belong to the same control before their captions are
        // compared; otherwise a shift by one place would be reported as a row of wrong texts.
        QCOMPARE(designed.at(i).first, romanian.at(i).first);
        if (differing.contains(designed.at(i).first))
            QVERIFY2(designed.at(i).second != romanian.at(i).second, qPrintable(designed.at(i).first));
        else
            QCOMPARE(designed.at(i).second, romanian.at(i).second);
    }
}

// One row per column and language for the 14 columns of the log table, 42 rows. Columns are
// numbered from 0, and the number is the index into the header list.
void TestLanguages::logHeaders_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("Romanian Log 0") << Language::Romanian << 0 << u"Nr Crt"_s;
    QTest::newRow("English Log 0") << Language::English << 0 << u"QSO #"_s;
    QTest::newRow("Czech Log 0") << Language::Czech << 0 << u"QSO č."_s;
    QTest::newRow("Romanian Log 1") << Language::Romanian << 1 << u"Data"_s;
    QTest::newRow("English Log 1") << Language::English << 1 << u"Date"_s;
    QTest::newRow("Czech Log 1") << Language::Czech << 1 << u"Datum"_s;
    QTest::newRow("Romanian Log 2") << Language::Romanian << 2 << u"Ora"_s;
    QTest::newRow("English Log 2") << Language::English << 2 << u"Time"_s;
    QTest::newRow("Czech Log 2") << Language::Czech << 2 << u"Čas"_s;
    QTest::newRow("Romanian Log 3") << Language::Romanian << 3 << u"Indicativ"_s;
    QTest::newRow("English Log 3") << Language::English << 3 << u"Callsign"_s;
    // The Czech header is the short form "Vol. znak", while the entry frame and the callsign
    // message caption spell out "Volací znak". Header texts are a list of their own and do not
    // follow the captions.
    QTest::newRow("Czech Log 3") << Language::Czech << 3 << u"Vol. znak"_s;
    QTest::newRow("Romanian Log 4") << Language::Romanian << 4 << u"Modul"_s;
    QTest::newRow("English Log 4") << Language::English << 4 << u"Mode"_s;
    QTest::newRow("Czech Log 4") << Language::Czech << 4 << u"Mód"_s;
    QTest::newRow("Romanian Log 5") << Language::Romanian << 5 << u"RST - T"_s;
    QTest::newRow("English Log 5") << Language::English << 5 << u"RST - S"_s;
    QTest::newRow("Czech Log 5") << Language::Czech << 5 << u"RST TX"_s;
    QTest::newRow("Romanian Log 6") << Language::Romanian << 6 << u"Nr - T"_s;
    QTest::newRow("English Log 6") << Language::English << 6 << u"Nr - S"_s;
    // In the header list column 6 is named briefly, "Nr - S" in English and "Kód TX" in Czech. The
    // log check uses longer words for the same column number, "serial sent" in English, so the two
    // sets of names are maintained apart.
    QTest::newRow("Czech Log 6") << Language::Czech << 6 << u"Kód TX"_s;
    QTest::newRow("Romanian Log 7") << Language::Romanian << 7 << u"RST - R"_s;
    QTest::newRow("English Log 7") << Language::English << 7 << u"RST - R"_s;
    QTest::newRow("Czech Log 7") << Language::Czech << 7 << u"RST RX"_s;
    QTest::newRow("Romanian Log 8") << Language::Romanian << 8 << u"Nr - R"_s;
    QTest::newRow("English Log 8") << Language::English << 8 << u"Nr - R"_s;
    QTest::newRow("Czech Log 8") << Language::Czech << 8 << u"Kód RX"_s;
    QTest::newRow("Romanian Log 9") << Language::Romanian << 9 << u"Locator"_s;
    QTest::newRow("English Log 9") << Language::English << 9 << u"Locator"_s;
    QTest::newRow("Czech Log 9") << Language::Czech << 9 << u"Lokátor"_s;
    QTest::newRow("Romanian Log 10") << Language::Romanian << 10 << u"QRB"_s;
    QTest::newRow("English Log 10") << Language::English << 10 << u"QRB"_s;
    QTest::newRow("Czech Log 10") << Language::Czech << 10 << u"QRB"_s;
    QTest::newRow("Romanian Log 11") << Language::Romanian << 11 << u"Puncte"_s;
    QTest::newRow("English Log 11") << Language::English << 11 << u"Points"_s;
    QTest::newRow("Czech Log 11") << Language::Czech << 11 << u"Body"_s;
    QTest::newRow("Romanian Log 12") << Language::Romanian << 12 << u"Dubla"_s;
    QTest::newRow("English Log 12") << Language::English << 12 << u"Dupe"_s;
    QTest::newRow("Czech Log 12") << Language::Czech << 12 << u"Dupe"_s;
    QTest::newRow("Romanian Log 13") << Language::Romanian << 13 << u"QTH"_s;
    QTest::newRow("English Log 13") << Language::English << 13 << u"QTH"_s;
    QTest::newRow("Czech Log 13") << Language::Czech << 13 << u"QTH"_s;
}

// The size is checked before the column is read, so every index from 0 to 13 is valid by then. A
// column added to one language only fails all rows of that language.
void TestLanguages::logHeaders()
{
    QFETCH(Language, language);
    QFETCH(int, column);
    QFETCH(QString, text);
    const QStringList headers = LogHeaderTexts(language);
    QCOMPARE(headers.size(), 14);
    QCOMPARE(headers.at(column), text);
}

// Five columns in three languages, 15 rows. Each header begins with a blank that is part of the
// text, unlike the headers of the log table.
void TestLanguages::spotHeaders_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("Romanian Spot 0") << Language::Romanian << 0 << u" Ora"_s;
    QTest::newRow("English Spot 0") << Language::English << 0 << u" Time"_s;
    QTest::newRow("Czech Spot 0") << Language::Czech << 0 << u" Čas"_s;
    QTest::newRow("Romanian Spot 1") << Language::Romanian << 1 << u" Frecventa"_s;
    // The expected string mirrors the text the program returns letter for letter, so program and
    // table have to be changed together.
    QTest::newRow("English Spot 1") << Language::English << 1 << u" Frecquency"_s;
    QTest::newRow("Czech Spot 1") << Language::Czech << 1 << u" Kmitočet"_s;
    QTest::newRow("Romanian Spot 2") << Language::Romanian << 2 << u" Spotter"_s;
    QTest::newRow("English Spot 2") << Language::English << 2 << u" Spotter"_s;
    QTest::newRow("Czech Spot 2") << Language::Czech << 2 << u" Spotter"_s;
    QTest::newRow("Romanian Spot 3") << Language::Romanian << 3 << u" Indicativ DX"_s;
    QTest::newRow("English Spot 3") << Language::English << 3 << u" Callsign DX"_s;
    QTest::newRow("Czech Spot 3") << Language::Czech << 3 << u" Volací znak DX"_s;
    QTest::newRow("Romanian Spot 4") << Language::Romanian << 4 << u" Comentarii"_s;
    QTest::newRow("English Spot 4") << Language::English << 4 << u" Comments"_s;
    QTest::newRow("Czech Spot 4") << Language::Czech << 4 << u" Komentář"_s;
}

// Works like logHeaders(), with five columns expected.
void TestLanguages::spotHeaders()
{
    QFETCH(Language, language);
    QFETCH(int, column);
    QFETCH(QString, text);
    const QStringList headers = SpotHeaderTexts(language);
    QCOMPARE(headers.size(), 5);
    QCOMPARE(headers.at(column), text);
}

// One width for each of the five spot headers, in the same order: the 80 goes with the time and
// the 367 with the comments. A new spot column needs an entry here as well as a header in every
// language.
void TestLanguages::spotColumnWidths()
{
    // The extra parentheses keep the initializer together: the preprocessor splits macro arguments
    // at commas, and braces do not protect them.
    QCOMPARE(kSpotColumnWidths, (QList<int>{80, 140, 120, 150, 367}));
}

// Builds 27 rows from a compact table, nine controls times three languages, where the other
// caption tests write each row out.
void TestLanguages::announcementCaptions_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Each entry lists its texts as Romanian, English, Czech, and the loop below picks them by
    // position. Some names, such as GroupBox1 and Label1, also occur in the main window with other
    // captions, so the two lists must not be mixed when looking a name up.
    const QList<QPair<QString, QStringList>> table = {
        {u"GroupBox1"_s, {u"Trimite anunt pe DxCluster"_s, u"Send a DXC Spot"_s, u"Odeslat oznámení na DxCluster"_s}},
        {u"Label1"_s, {u"Indicativul meu"_s, u"My Callsign"_s, u"Můj volací znak"_s}},
        {u"Label2"_s, {u"Locatorul meu"_s, u"My WW Locator"_s, u"Můj lokátor"_s}},
        {u"Label3"_s, {u"Frecventa de lucru in KHz"_s, u"Frequency [KHz]"_s, u"Pracovní frekvence v KHz"_s}},
        {u"Label4"_s, {u"Indicativul corespondentului"_s, u"DX Station Callsign"_s, u"Volací znak korespondenta"_s}},
        {u"Label5"_s, {u"Locatorul corespondentului"_s, u"DX Station WWL"_s, u"Lokátor korespondenta"_s}},
        {u"Label6"_s, {u"Scurt comentariu"_s, u"Short comment"_s, u"Krátký komentář"_s}},
        {u"BitBtn1"_s, {u"TRIMITE"_s, u"SEND"_s, u"ODESLAT"_s}},
        {u"BitBtn2"_s, {u"RENUNT"_s, u"CANCEL"_s, u"ZRUŠIT"_s}},
    };
    // This array, the prefixes and the three texts of each entry are read with the same index, so
    // their order must match. The prefixes end in a blank to give row names such as "Czech
    // BitBtn2".
    const Language languages[] = {Language::Romanian, Language::English, Language::Czech};
    const char* prefixes[] = {"Romanian ", "English ", "Czech "};
    for (const auto& [name, texts] : table)
        for (int l = 0; l < 3; ++l)
            QTest::newRow(qPrintable(prefixes[l] + name)) << languages[l] << name << texts[l];
}

// The count of nine catches an extra control that no row would ask for; the lookup catches a
// missing one.
void TestLanguages::announcementCaptions()
{
    QFETCH(Language, language);
    QFETCH(QString, name);
    QFETCH(QString, text);
    const auto captions = AnnouncementCaptions(language);
    QCOMPARE(captions.size(), 9);
    QCOMPARE(captionOf(captions, name), text);
}

// Before a language is chosen, captions and headers are empty lists, so code that walks them has
// nothing to apply. The import and log check texts behave differently: with None they fall back to
// English and to Romanian respectively, as importMessages() and logCheckLines() expect.
void TestLanguages::noneGivesNothing()
{
    QVERIFY(AnnouncementCaptions(Language::None).isEmpty());
    // Messages are the exception in this test: the list keeps its 26 entries and only their text
    // is empty, because callers reach a message by slot and an empty list would make every index
    // invalid.
    QCOMPARE(MessageTexts(Language::None), QStringList(26, QString()));
    QVERIFY(MainWindowCaptions(Language::None).isEmpty());
    QVERIFY(LogHeaderTexts(Language::None).isEmpty());
    QVERIFY(SpotHeaderTexts(Language::None).isEmpty());
    QVERIFY(LanguageSettingValue(Language::None).isEmpty());
}

// The stored values are the Romanian names of the languages without diacritics. Matching is exact:
// a different case, a trailing blank or the English name is not recognised and yields None, not a
// default language.
void TestLanguages::languageFromSetting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<Language>("language");
    QTest::newRow("Romana") << u"Romana"_s << Language::Romanian;
    QTest::newRow("Engleza") << u"Engleza"_s << Language::English;
    QTest::newRow("Ceha") << u"Ceha"_s << Language::Czech;
    QTest::newRow("lower case") << u"engleza"_s << Language::None;
    QTest::newRow("upper case") << u"ROMANA"_s << Language::None;
    QTest::newRow("trailing blank") << u"Ceha "_s << Language::None;
    QTest::newRow("English word") << u"English"_s << Language::None;
    // A null string stands for a setting that holds nothing. It gives None as well, and since None
    // is written as an empty string, that value also survives being stored and read back.
    QTest::newRow("empty") << QString() << Language::None;
}

void TestLanguages::languageFromSetting()
{
    QFETCH(QString, value);
    QFETCH(Language, language);
    QCOMPARE(LanguageFromSetting(value), language);
}

// Fixes the three stored words first and then checks that reading undoes writing. The literals
// matter: a round trip alone would still pass if both functions changed to new words, yet settings
// already saved would no longer be understood.
void TestLanguages::settingValueRoundTrip()
{
    QCOMPARE(LanguageSettingValue(Language::Romanian), u"Romana"_s);
    QCOMPARE(LanguageSettingValue(Language::English), u"Engleza"_s);
    QCOMPARE(LanguageSettingValue(Language::Czech), u"Ceha"_s);
    for (Language language : kLanguages)
        QCOMPARE(LanguageFromSetting(LanguageSettingValue(language)), language);
}

// Gives the number of placeholders expected in each import text, with the enum value as index.
// Messages travel as int and are cast back in the test.
void TestLanguages::importMessages_data()
{
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("placeholders");
    // Twelve counts for the values 0 to 11. The loop reads one per message, so a new message needs
    // its count at the matching position.
    const int counts[] = {0, 0, 0, 0, 3, 6, 4, 1, 3, 1, 1, 1};
    // The bound is inclusive and names the last message, so a value added behind it is not visited
    // until the bound is moved. Row names carry the number, for example "message 5".
    for (int m = 0; m <= int(ImportMessage::WsjtxCannotListen); ++m)
        QTest::addRow("message %d", m) << m << counts[m];
}

void TestLanguages::importMessages()
{
    // Every language has every text, with the same placeholders; no language leaves a box empty.
    QFETCH(int, message);
    QFETCH(int, placeholders);
    // None is appended to the three languages because it has to give a usable text here and not an
    // empty one.
    for (Language language : kLanguages + QList<Language>{Language::None}) {
        const QString text = ImportCaption(language, ImportMessage(message));
        QVERIFY(!text.isEmpty());
        // Checks both directions for %1 to %9. With a count of 3, the text must contain %1, %2 and
        // %3 and must not contain %4 to %9, so a translation that loses a value or refers to one
        // that is not supplied fails.
        for (int p = 1; p <= 9; ++p)
            QCOMPARE(text.contains(QStringLiteral("%%1").arg(p)), p <= placeholders);
    }
    // Being filled is not enough for None: the text has to be the English one, word for word.
    QCOMPARE(ImportCaption(Language::None, ImportMessage(message)), ImportCaption(Language::English, ImportMessage(message)));
}

// Each case names a finding by row, issue and values, and gives the complete line expected in the
// three languages. The values are inserted as they are; where a line shows quotation marks around
// a value, they are already in the value.
void TestLanguages::logCheckLines_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("issue");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("line");

    // Turns one case into three rows and takes the language, its name and its line by the same
    // index, so the lines must be passed as Romanian, English, Czech. The enum is stored as int to
    // match the column type. The tag goes in as an argument of the format string, so a percent
    // sign in it is harmless.
    const auto add = [](const char* tag, int row, LogCheckIssue issue, const QStringList& values,
                        const QStringList& lines) {
        const char* names[] = {"Romanian", "English", "Czech"};
        for (int i = 0; i < 3; ++i)
            QTest::addRow("%s, %s", names[i], tag) << kLanguages[i] << row << int(issue) << values << lines[i];
    };
    // The value has five characters where six are needed. A row number above 0 puts "row 4:" in
    // front of the text, in the words of the language.
    add("locator", 4, LogCheckIssue::LocatorInvalid, {u"\"KN24E\""_s},
        {u"randul 4: locatorul \"KN24E\" nu are sase caractere de forma AA00AA"_s,
         u"row 4: locator \"KN24E\" is not six characters of the form AA00AA"_s,
         u"řádek 4: lokátor \"KN24E\" nemá šest znaků ve tvaru AA00AA"_s});
    // The first value is the time of the contact, followed by three values for each stage: its
    // number, start and end. Two stages make 1 + 3 + 3 = 7 values, and the line lists the stages
    // one after the other inside the parentheses.
    add("outside two stages", 2, LogCheckIssue::OutsideStages,
        {u"2026-06-13 13:59"_s, u"1"_s, u"2026-06-06 14:00"_s, u"2026-06-07 14:00"_s, u"2"_s, u"2026-06-13 14:00"_s,
         u"2026-06-13 16:00"_s},
        {u"randul 2: 2026-06-13 13:59 UTC este in afara etapelor concursului (etapa 1: 2026-06-06 14:00 - "
         u"2026-06-07 14:00 UTC; etapa 2: 2026-06-13 14:00 - 2026-06-13 16:00 UTC)"_s,
         u"row 2: 2026-06-13 13:59 UTC lies outside the contest stages (stage 1: 2026-06-06 14:00 to "
         u"2026-06-07 14:00 UTC; stage 2: 2026-06-13 14:00 to 2026-06-13 16:00 UTC)"_s,
         u"řádek 2: 2026-06-13 13:59 UTC je mimo etapy závodu (etapa 1: 2026-06-06 14:00 až 2026-06-07 14:00 UTC; "
         u"etapa 2: 2026-06-13 14:00 až 2026-06-13 16:00 UTC)"_s});
    // With the time alone and no stage values, the parentheses hold a fixed remark instead of a
    // list, so the text depends on how many values there are and not just on their content.
    add("outside, no stage set", 1, LogCheckIssue::OutsideStages, {u"2026-06-06 14:00"_s},
        {u"randul 1: 2026-06-06 14:00 UTC este in afara etapelor concursului (nicio etapa stabilita)"_s,
         u"row 1: 2026-06-06 14:00 UTC lies outside the contest stages (no stage set)"_s,
         u"řádek 1: 2026-06-06 14:00 UTC je mimo etapy závodu (žádná etapa není nastavena)"_s});
    // The first value is a column number, not a text to show: 13 becomes "QTH" in the line. The
    // numbering is that of the log headers, where column 13 is QTH too.
    add("column holding ;", 3, LogCheckIssue::CellHoldsSemicolon, {u"13"_s, u"\"A;B\""_s},
        {u"randul 3: QTH \"A;B\" contine \";\""_s, u"row 3: QTH \"A;B\" holds \";\""_s,
         u"řádek 3: QTH \"A;B\" obsahuje \";\""_s});
    // Column 6 is translated in each language, "serial sent" in English, whereas QTH in the case
    // above reads the same in all three. Together the two cases show that the column name goes
    // through the language as well.
    add("serial column holding ;", 3, LogCheckIssue::CellHoldsSemicolon, {u"6"_s, u"\"0;1\""_s},
        {u"randul 3: numarul trimis \"0;1\" contine \";\""_s, u"row 3: serial sent \"0;1\" holds \";\""_s,
         u"řádek 3: odeslané pořadové číslo \"0;1\" obsahuje \";\""_s});
    // Values are the serial found and the first and last one left out. They stay strings, so the
    // leading zeros of 004 are kept in the line.
    add("serials skipped", 1, LogCheckIssue::SerialSkipsRange, {u"004"_s, u"001"_s, u"003"_s},
        {u"randul 1: numarul trimis 004 sare peste 001 - 003"_s, u"row 1: serial sent 004 skips 001 to 003"_s,
         u"řádek 1: odeslané pořadové číslo 004 vynechává 001 až 003"_s});
    // Row 0 marks a finding that belongs to no log row; its line begins with "settings:" instead
    // of a row number. The list of values may be empty.
    add("settings", 0, LogCheckIssue::ContestNameEmpty, {},
        {u"setari: numele concursului (TName) lipseste"_s, u"settings: contest name (TName) is empty"_s,
         u"nastavení: název závodu (TName) chybí"_s});
    // The field name comes first, then the declared value, the sum of the rows and the sum after
    // recomputing. Three different numbers are used so that a swapped pair would show in the line.
    add("totals", 0, LogCheckIssue::TotalDiffersRecomputed, {u"CQSOP"_s, u"\"1\""_s, u"\"2\""_s, u"\"3\""_s},
        {u"setari: CQSOP declarat \"1\" difera de suma randurilor \"2\" (\"3\" dupa recalculare)"_s,
         u"settings: claimed CQSOP \"1\" differs from the rows' \"2\" (\"3\" once recomputed)"_s,
         u"nastavení: deklarované CQSOP \"1\" se liší od součtu řádků \"2\" (\"3\" po přepočtu)"_s});
    // A value may itself look like a placeholder and has to reach the line unchanged. Filling
    // placeholders through chained calls of arg() would let a later call replace a %2 that came in
    // with an earlier value.
    add("a value holding %2", 5, LogCheckIssue::CallInvalid, {u"\"%2\""_s},
        {u"randul 5: indicativul \"%2\" nu poate fi un indicativ"_s, u"row 5: callsign \"%2\" cannot be a callsign"_s,
         u"řádek 5: značka \"%2\" nemůže být volací značkou"_s});
}

// Rebuilds the finding from the row and checks it three ways: as a single line, as part of a list,
// and, for Romanian rows, without a language.
void TestLanguages::logCheckLines()
{
    QFETCH(Language, language);
    QFETCH(int, row);
    QFETCH(int, issue);
    QFETCH(QStringList, values);
    QFETCH(QString, line);
    // Aggregate initialization, so the order here is the order of the members: row, issue, values.
    const LogCheckFinding finding{row, LogCheckIssue(issue), values};
    QCOMPARE(LogCheckLine(finding, language), line);
    // The same finding twice must give the same line twice; repeats are not merged. Here the
    // parentheses of the two calls shield the commas from the macro.
    QCOMPARE(LogCheckLines({finding, finding}, language), QStringList({line, line}));
    // Before any language routine has run: the designed (Romanian) texts.
    if (language == Language::Romanian)
        QCOMPARE(LogCheckLine(finding, Language::None), line);
}

// Visits every issue number from 0 up to and including SerialGoesBack, which therefore has to stay
// the last value, or the bound has to move with it. New issues are then covered without a new row.
void TestLanguages::logCheckEveryIssueTranslated_data()
{
    QTest::addColumn<int>("issue");
    for (int i = 0; i <= int(LogCheckIssue::SerialGoesBack); ++i)
        QTest::addRow("issue %d", i) << i;
}

// Every finding has its own text in each language, with the same values in it as the English one.
void TestLanguages::logCheckEveryIssueTranslated()
{
    QFETCH(int, issue);
    // Seven markers, as many as the longest case in logCheckLines_data() uses. They contain no
    // percent sign, so any that is left in a result comes from a placeholder that was not filled.
    const QStringList values = {u"<1>"_s, u"<2>"_s, u"<3>"_s, u"<4>"_s, u"<5>"_s, u"<6>"_s, u"<7>"_s};
    QStringList texts;
    for (Language language : kLanguages) {
        const QString text = LogCheckIssueText(LogCheckIssue(issue), values, language);
        QVERIFY2(!text.isEmpty() && !text.contains(u'%'), qPrintable(text));
        texts << text;
    }
    // Index 1 is English, and Romanian and Czech must each differ from it, which exposes an issue
    // whose translation was forgotten and came out in English. On failure all three texts are
    // printed side by side.
    QVERIFY2(texts[0] != texts[1] && texts[2] != texts[1], qPrintable(texts.join(u" | "_s)));
    // Matches the markers above, such as "<4>", so the test can see which values a text really
    // uses. Being static, the pattern is compiled once and reused for all rows.
    static const QRegularExpression value(u"<\\d>"_s);
    QStringList used[3];
    for (int i = 0; i < 3; ++i) {
        for (auto it = value.globalMatch(texts[i]); it.hasNext();)
            used[i] << it.next().captured();
        // Word order differs between languages, so the values may appear in another sequence.
        // Sorting removes the order but keeps repeats: a value used twice in English has to be
        // used twice in the translations as well.
        used[i].sort();
    }
    QCOMPARE(used[0], used[1]);
    QCOMPARE(used[2], used[1]);
}

// Two messages that stand beside the findings. They are compared directly without a data table, so
// the first mismatch ends the slot and the languages after it are not reached.
void TestLanguages::logCheckMessages()
{
    QCOMPARE(NoLogOpenText(Language::Romanian),
             u"Nu este deschis niciun fisier log: creati sau deschideti intai un log (meniul Log)."_s);
    QCOMPARE(NoLogOpenText(Language::English), u"No log file is open: create or open a log first (Log menu)."_s);
    QCOMPARE(NoLogOpenText(Language::Czech),
             u"Není otevřen žádný deník: nejprve deník vytvořte nebo otevřete (nabídka Deník)."_s);
    // The path is inserted unchanged at the end of the sentence, with no quotes or full stop
    // behind it.
    QCOMPARE(PdfWriteFailedText(Language::Romanian, u"/x/a.pdf"_s), u"Nu se poate scrie in /x/a.pdf"_s);
    QCOMPARE(PdfWriteFailedText(Language::English, u"/x/a.pdf"_s), u"Unable to write to /x/a.pdf"_s);
    QCOMPARE(PdfWriteFailedText(Language::Czech, u"/x/a.pdf"_s), u"Nelze zapsat do /x/a.pdf"_s);
}

// Supplies main() with a QCoreApplication and no GUI, which is enough for tests that compare
// strings and lists and lets them run without a display. The class with Q_OBJECT is defined in a
// source file, so its generated moc code has to be included here, after the class.
QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_languages.moc"
