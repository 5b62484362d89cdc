#include "log/ListCollation.h"

#include <QLocale>

#include <array>

QCollator ListCollator()
{
    // English has no tailoring of the Latin letters (unlike Czech "CH" after "H"), so this is the
    // common root order.
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

namespace {

// The collator's weight of each printable ASCII character (space to '~'), letter case ignored: with no
// accents and no contractions among them, two such lines compare as their weights do, character by
// character. Nearly every list line is such a line; comparing them here keeps the collation library
// (a few MB of code and data) out of memory and off the Enter.
constexpr char kFirstPlain = ' ';
constexpr char kLastPlain = '~';
constexpr std::array<quint8, kLastPlain - kFirstPlain + 1> kPlainWeights{
    1,  7,  11, 23, 33, 24, 22, 10, 12, 13, 19, 27, 4,  3,  9,  20, // space ! " # $ % & ' ( ) * + , - . /
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 6,  5,  28, 29, 30, 8,  // 0-9 : ; < = > ?
    18, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, // @ A-O
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 14, 21, 15, 26, 2,  // P-Z [ \ ] ^ _
    25, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, // ` a-o
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 16, 31, 17, 32,     // p-z { | } ~
};

bool isPlain(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() < char16_t(kFirstPlain) || c.unicode() > char16_t(kLastPlain))
            return false;
    return true;
}

int comparePlain(QStringView a, QStringView b)
{
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int wa = kPlainWeights[size_t(a[i].unicode() - kFirstPlain)];
        const int wb = kPlainWeights[size_t(b[i].unicode() - kFirstPlain)];
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

int CompareListText(QStringView a, QStringView b)
{
    if (isPlain(a) && isPlain(b))
        return comparePlain(a, b);
    // QCollator sets itself up lazily and is not safe to share between threads.
    thread_local const QCollator collator = ListCollator();
    return collator.compare(a, b);
}
