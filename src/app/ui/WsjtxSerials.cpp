#include "app/ui/WsjtxSerials.h"

#include "app/WsjtxMessage.h"
#include "app/ui/TForm1.h"
#include "log/IncomingContact.h"

#include <QLineEdit>

int TakeWsjtxSentSerial(TForm1& w, const IncomingContact& contact, int row, const QString& nextBefore)
{
    Q_UNUSED(nextBefore) // the session's next-serial rule already goes past the serial WSJT-X sent
    if (contact.nrSent.isEmpty() || row == 0)
        return 0;
    return Wsjtx::OtherRowWithSentSerial(w.logRows(), row);
}
