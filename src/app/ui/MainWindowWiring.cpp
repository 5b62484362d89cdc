#include "app/ui/MainWindowWiring.h"

#include "app/ui/EntryPanel.h"
#include "app/ui/LogGrid.h"
#include "app/ui/MainWindowControls.h"
#include "app/ui/TForm1.h"
#include "cluster/ui/ClusterControls.h"
#include "cluster/ui/SpotGrid.h"
#include "platform/ui/LampGlyph.h"
#include "session/ContestSession.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

void wireControls(TForm1& w, const MainWindowControls& ui)
{
    QObject::connect(ui.Timer1, &QTimer::timeout, &w, [&w] { w.guarded([&w] { w.Timer1Timer(); }); });
    QObject::connect(ui.Timer2, &QTimer::timeout, &w, [&w] { w.Timer2Timer(); });
    QObject::connect(ui.logqso, &QPushButton::clicked, &w, [&w] { w.guarded([&w] { w.logqsoClick(); }); });
    QObject::connect(ui.clear, &QPushButton::clicked, &w, [&w] { w.guarded([&w] { w.clearClick(); }); });
    QObject::connect(ui.Log, &LogGrid::spacePressed, &w, [&ui] { ui.entry->focusField(ui.call); });
    QObject::connect(ui.Log, &LogGrid::rowDoubleClicked, &w, [&w] { w.guarded([&w] { w.LogDblClick(); }); });
    QObject::connect(ui.DXC, &QPushButton::clicked, &w, [&w] { w.guarded([&w] { w.DXCClick(); }); });
    QObject::connect(ui.SendSpot, &QPushButton::clicked, &w, [&w] { w.guarded([&w] { w.SendSpotClick(); }); });
    QObject::connect(ui.call, &QLineEdit::textChanged, &w, [&w] { w.guarded([&w] { w.callChange(); }); });
    QObject::connect(ui.LOC, &QLineEdit::textChanged, &w, [&w] { w.guarded([&w] { w.LOCChange(); }); });
    QObject::connect(ui.QTH, &QLineEdit::textChanged, &w, [&w] { w.guarded([&w] { w.LOCChange(); }); });
    // Only the operator's choice runs the mode change; a selection made by the program does not.
    QObject::connect(ui.modes, &QComboBox::activated, &w, [&w] { w.guarded([&w] { w.modesChange(); }); });
    QObject::connect(ui.band, &QComboBox::activated, &w, [&w] { w.guarded([&w] { w.bandChange(); }); });
    QObject::connect(ui.entry, &EntryPanel::dupeStateChanged, ui.Log, &LogGrid::refreshSelectedRow);
    QObject::connect(ui.Stergetot1, &QAction::toggled, ui.entry, &EntryPanel::setBackspaceClearsAll);
}

// The window follows every road's contacts: the serial to send (an edit keeps the row's) and the lamp.
void followSession(TForm1& w, const MainWindowControls& ui, ContestSession& session)
{
    QObject::connect(&session, &ContestSession::nextSerialChanged, &w, [&ui, &session](const QString& serial) {
        if (!session.isEditing())
            ui.nrsend->setText(serial);
    });
    QObject::connect(&session, &ContestSession::contactsSaved, &w, [&ui](ContestSession::Road road) {
        if (road == ContestSession::Road::Deleted)
            SetLampGlyph(ui.SendSpot, false); // the contact to announce may be gone
    });
}

} // namespace

ClusterControls* WireMainWindow(TForm1& w, const MainWindowControls& ui, ContestSession& session, Platform& platform,
                                const MessageTable& messages)
{
    wireControls(w, ui);
    followSession(w, ui, session);
    ClusterControls::Controls cluster{ui.ConectareDXC, ui.DeconectareDXC,
                                      QList<QAction*>(std::begin(ui.Nod), std::end(ui.Nod)),
                                      ui.TrimiteSpot,  ui.DXC,            ui.SendSpot,
                                      ui.Spot};
    return new ClusterControls(*ui.cluster, platform, messages, cluster, &w);
}
