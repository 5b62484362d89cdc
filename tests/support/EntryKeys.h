#pragma once

// Typing into the main window's entry as an operator does: the field takes the focus, then the keys.

#include "app/ui/TForm1.h"

#include <QLineEdit>
#include <QtTest>

inline void typeInto(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

inline void pressEnter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// Types one contact into the entry (the QTH too when one is given) and presses Enter.
inline void logContact(TForm1& w, const QString& call, const QString& nr, const QString& loc, const QString& qth = {})
{
    typeInto(w.ui().call, call);
    typeInto(w.ui().nrrcvd, nr);
    typeInto(w.ui().LOC, loc);
    if (!qth.isEmpty())
        typeInto(w.ui().QTH, qth);
    pressEnter(w.ui().LOC);
}
