#include "app/ui/WsjtxSerials.h"

#include "app/WsjtxMessage.h"
#include "app/ui/TForm1.h"
#include "log/IncomingContact.h"

#include <QLineEdit>

int TakeWsjtxSentSerial(TForm1& w, const IncomingContact& contact, int row, const QString& nextBefore)
{
    if (contact.nrSent.isEmpty() || row == 0)
        return 0;
    if (!w.EditMode) {
        // A contact put before the last row must not take the next serial back to that row's.
        const bool keep = nextBefore.toLongLong() > w.nrsend->text().toLongLong();
        w.nrsend->setText(Wsjtx::NextSerialPast(keep ? nextBefore : w.nrsend->text(), contact.nrSent));
        w.RefreshStationSummary();
    }
    return Wsjtx::OtherRowWithSentSerial(w.logRows(), row);
}
