#pragma once

#include "app/CallCompletion.h"

#include <QListWidget>

// The read-only list of partial matches under the callsign field: a popup that never takes the focus,
// so typing goes on in the field. Worked stations are grey and struck through.
class PartialMatchList : public QListWidget
{
    Q_OBJECT
public:
    explicit PartialMatchList(QWidget* parent);

    // Fills the list (hidden when empty) and places it under `field`.
    void showMatches(const QList<PartialMatch>& matches, QWidget& field);
    const QList<PartialMatch>& matches() const { return m_matches; }

signals:
    void matchTaken(const QString& call);

protected:
    void changeEvent(QEvent* event) override;

private:
    QList<PartialMatch> m_matches;
    int m_rowHeight = -1; // asked of the style again after a change of font or style
    int m_textMargin = 0;
};
