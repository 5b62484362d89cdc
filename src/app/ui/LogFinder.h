#pragma once

#include "i18n/Languages.h"

#include <QObject>
#include <QString>
#include <functional>

class LogGrid;
class LogRows;
class Platform;
class QAction;
class PassingNote;
class QWidget;

// Find in the log: CTRL+F (or the "Find" item) asks for a text in a box of ours and selects the next row
// whose callsign, locator or QTH holds it; F3 (or "Find Next") goes on from the selected row, wrapping (a note
// in the window's strip says so for a few seconds).
// The shortcuts live on the window rather than on the items so the items' captions stay as they are.
class LogFinder : public QObject
{
    Q_OBJECT
public:
    LogFinder(QWidget& window, LogRows& rows, LogGrid& grid, Platform& platform, std::function<Language()> language,
              QAction& findItem, QAction& findNextItem);

    const QString& lastText() const { return m_text; }
    // Where the note of a wrapped search is shown (the strip's place for passing messages).
    void setNote(PassingNote* note) { m_note = note; }

    void askAndFind(); // the box, then the search; a cancelled box changes nothing
    void findNext();   // asks first when nothing was asked yet

private:
    void findFromSelected();
    void showNote(const QString& text);

    QWidget& m_window;
    LogRows& m_rows;
    LogGrid& m_grid;
    Platform& m_platform;
    std::function<Language()> m_language;
    QString m_text;
    PassingNote* m_note = nullptr;
    QString m_shownNote; // what this finder said there last
};
