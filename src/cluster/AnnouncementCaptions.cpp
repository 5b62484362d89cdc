/*
 * Turns a language into pairs of object name and caption by picking one column of a constant
 * table; the pairs come out in the order of its rows.
 */
#include "cluster/AnnouncementCaptions.h"

namespace {

struct Caption
{
    const char* name;
    const char* texts[3]; // Romanian, English, Czech (UTF-8)
};

const Caption kCaptions[] = {
    {"GroupBox1", {"Trimite anunt pe DxCluster", "Send a DXC Spot", "Odeslat oznámení na DxCluster"}},
    {"Label1", {"Indicativul meu", "My Callsign", "Můj volací znak"}},
    {"Label2", {"Locatorul meu", "My WW Locator", "Můj lokátor"}},
    {"Label3", {"Frecventa de lucru in KHz", "Frequency [KHz]", "Pracovní frekvence v KHz"}},
    {"Label4", {"Indicativul corespondentului", "DX Station Callsign", "Volací znak korespondenta"}},
    {"Label5", {"Locatorul corespondentului", "DX Station WWL", "Lokátor korespondenta"}},
    {"Label6", {"Scurt comentariu", "Short comment", "Krátký komentář"}},
    {"BitBtn1", {"TRIMITE", "SEND", "ODESLAT"}},
    {"BitBtn2", {"RENUNT", "CANCEL", "ZRUŠIT"}},
};

} // namespace

QList<QPair<QString, QString>> AnnouncementCaptions(Language language)
{
    QList<QPair<QString, QString>> captions;
    if (language == Language::None)
        return captions;
    // The enum value is used directly as the column, so each language other than None must have
    // the number of its place in texts, 0 to 2. None has no column, which is why it returns before
    // this line.
    const int column = static_cast<int>(language);
    for (const Caption& c : kCaptions)
        captions.append({QString::fromLatin1(c.name), QString::fromUtf8(c.texts[column])});
    return captions;
}
