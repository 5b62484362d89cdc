// WSJT-X datagrams as they come off the network: a malformed one is dropped, never a crash.
#include "FuzzSupport.h"

#include "app/WsjtxMessage.h"
#include "session/ContactMerge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Wsjtx::Datagram d = Wsjtx::DecodeDatagram(fuzz::bytes(data, size));
    if (d.kind == Wsjtx::DatagramKind::QsoLogged)
        Wsjtx::ContactFromQsoLogged(d.qso);
    return 0;
}
