#pragma once

#include "app/CallCompletion.h"
#include "i18n/Languages.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <future>
#include <memory>

class LogRows;
class PartialMatchList;
class QAction;
class QLineEdit;
class QMenu;
class QTimer;
class QWidget;

// "Check partial": while a callsign is typed, the known stations and this log's stations holding the typed
// text are listed under the field (with how many there are in all when not all are shown). ALT+1 … ALT+8, a
// click, or Down/Up then Enter takes one into the field as if typed. A check item switches it off; the
// choice is kept in a file of ours beside the program.
class PartialMatchControls : public QObject
{
    Q_OBJECT
public:
    struct Sources
    {
        std::function<KnownStationList::SharedLines()> knownLines; // the locator list's (may wait for its read)
        std::function<QString(const QString& call)> knownLocator;  // a known station's locator in that list now
        std::function<QString()> ownLocator;
        std::function<bool(const QString&)> worked;    // a dupe in the current stage
        std::function<Language()> language;
        std::function<QList<QWidget*>()> keepClear; // what the list must never cover (the entry's labels, strips)
    };
    static constexpr char kStateFile[] = "partialcheck.txt";

    PartialMatchControls(QLineEdit& callField, LogRows& rows, QMenu& menu, QString programFolder, Sources sources);
    ~PartialMatchControls() override;

    bool isOn() const;
    PartialMatchList& list() { return *m_list; }
    QAction& switchItem() { return *m_switch; }
    void applyLanguage(Language language);
    // Enter in the field: takes the match highlighted with Down/Up; false (Enter left to the window) when
    // none is highlighted.
    bool takeHighlighted();
    // Waits for the known-station index (tests; the program never waits).
    void waitForIndex();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void take(QString call); // a copy: the list it may come from is emptied first
    void startIndexing();
    void adoptIndex();
    void setOn(bool on);

    QLineEdit& m_field;
    LogRows& m_rows;
    QString m_stateFile;
    Sources m_sources;
    PartialMatchList* m_list = nullptr;
    QAction* m_switch = nullptr;
    QTimer* m_poll = nullptr;
    CallCompletion m_completion;
    bool m_loggedStale = true;
    bool m_indexStarted = false;
    std::future<std::shared_ptr<CallCompletion>> m_indexing;
};
