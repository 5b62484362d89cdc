#include "log/ListCollation.h"

#include <QLocale>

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

int CompareListText(QStringView a, QStringView b)
{
    // QCollator sets itself up lazily and is not safe to share between threads.
    thread_local const QCollator collator = ListCollator();
    return collator.compare(a, b);
}
