#include "app/ui/BandControls.h"

#include "app/ui/FittedText.h"
#include "platform/ui/LampGlyph.h"
#include "cluster/ClusterSession.h"
#include "app/ui/LogGrid.h"
#include "export/BandLabels.h"
#include "export/CabrilloBuilder.h"
#include "export/EdiBuilder.h"
#include "export/ExportFile.h"
#include "storage/IniStore.h"
#include "rig/ui/RigControl.h"
#include "session/BandSettings.h"
#include "stats/BandSummary.h"
#include "stats/ui/BandSummaryWindow.h"
#include "app/ui/TForm1.h"
#include "i18n/BandTexts.h"
#include "platform/Platform.h"
#include "session/ContestSession.h"
#include "storage/ContestSettings.h"
#include "storage/OperationError.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

constexpr int kLinePixels = 13;

} // namespace

BandControls::BandControls(TForm1& window) : QObject(&window), w(window)
{
    setObjectName(QStringLiteral("BandControls"));
    buildMenus();
    // Under the exchange, beside the station's lines, over the chat's strip while a callsign is typed: the
    // bands matter then more than the chat's last line.
    m_otherBands = new QLabel(w.ui().GroupBox5);
    m_otherBands->setObjectName(QStringLiteral("OtherBands"));
    m_otherBands->setGeometry(548, 141, 192, 29);
    m_otherBands->setWordWrap(false);
    m_otherBands->setAutoFillBackground(true);
    m_otherBands->hide();
    connect(w.ui().call, &QLineEdit::textChanged, this, &BandControls::showOtherBands);
    connect(&w.session(), &ContestSession::bandsChanged, this, &BandControls::showBands);
    connect(&w.session(), &ContestSession::rowsChanged, this, &BandControls::showOtherBands);
    connect(&w.session(), &ContestSession::rowsChanged, this, &BandControls::refreshSummary);
    connect(&w.session(), &ContestSession::bandsChanged, this, &BandControls::refreshSummary);
    connect(&w.rigControl().client(), &RigClient::readingChanged, this, [this](const RigReading& reading) {
        if (reading.connected())
            w.guarded([this, hz = reading.frequencyHz] { followRadio(hz); });
    });
    applyLanguage(Language::None);
}

void BandControls::buildMenus()
{
    m_bandMenu = new QMenu(&w);
    m_bandMenu->setObjectName(QStringLiteral("Banda1"));
    w.menuBar()->insertMenu(w.ui().Configure1, m_bandMenu);
    m_group = new QActionGroup(this);
    m_next = m_bandMenu->addAction(QString());
    m_next->setObjectName(QStringLiteral("BandaUrmatoare1"));
    m_next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    m_previous = m_bandMenu->addAction(QString());
    m_previous->setObjectName(QStringLiteral("BandaAnterioara1"));
    m_previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    m_summaryItem = m_bandMenu->addAction(QString());
    m_summaryItem->setObjectName(QStringLiteral("BandSummary1"));
    connect(m_summaryItem, &QAction::triggered, this, [this] { w.guarded([this] { showSummary(); }); });
    m_bandMenu->addSeparator();
    m_radioPicks = m_bandMenu->addAction(QString());
    m_radioPicks->setObjectName(QStringLiteral("RadioPicksBand1"));
    m_radioPicks->setCheckable(true);
    m_oneSerial = m_bandMenu->addAction(QString());
    m_oneSerial->setObjectName(QStringLiteral("OneSerial1"));
    m_oneSerial->setCheckable(true);
    const BandSettings stored = BandSettings::load(w.programFolder() + kBandSettingsFile);
    m_radioPicks->setChecked(stored.radioPicksBand);
    m_oneSerial->setChecked(stored.oneSerialAcrossBands);
    w.session().setOneSerialAcrossBands(stored.oneSerialAcrossBands);
    connect(m_radioPicks, &QAction::triggered, this, [this] { w.guarded([this] { storeSettings(); }); });
    connect(m_oneSerial, &QAction::triggered, this, [this] { w.guarded([this] { storeSettings(); }); });
    m_bandMenu->addSeparator();
    connect(m_next, &QAction::triggered, this, [this] { w.guarded([this] { nextBand(1); }); });
    connect(m_previous, &QAction::triggered, this, [this] { w.guarded([this] { nextBand(-1); }); });

    m_exportAll = new QAction(w.ui().Export2);
    m_exportAll->setObjectName(QStringLiteral("ExportEdiAllBands1"));
    const QList<QAction*> exports = w.ui().Export2->actions();
    const qsizetype afterEdi = exports.indexOf(w.ui().ExportEDI1) + 1;
    w.ui().Export2->insertAction(afterEdi < exports.size() ? exports[afterEdi] : nullptr, m_exportAll);
    connect(m_exportAll, &QAction::triggered, this, [this] { w.guarded([this] { exportEdiOfEveryBand(); }); });
    m_cabrilloAll = new QAction(w.ui().Export2);
    m_cabrilloAll->setObjectName(QStringLiteral("ExportCabrilloAllBands1"));
    w.ui().Export2->insertAction(afterEdi < exports.size() ? exports[afterEdi] : nullptr, m_cabrilloAll);
    connect(m_cabrilloAll, &QAction::triggered, this, [this] { w.guarded([this] { exportCabrilloOfEveryBand(); }); });

    m_addMenu = new QMenu(w.ui().Log1);
    m_addMenu->setObjectName(QStringLiteral("AdaugaBanda1"));
    w.ui().Log1->insertMenu(w.ui().Onlinelog1, m_addMenu);
    for (const QString& band : BandLabels()) {
        QAction* item = m_addMenu->addAction(band);
        connect(item, &QAction::triggered, this, [this, band] { w.guarded([this, band] { addBand(band); }); });
    }
}

void BandControls::applyLanguage(Language language)
{
    m_language = language;
    m_bandMenu->setTitle(BandCaption(language, BandText::Menu));
    m_next->setText(BandCaption(language, BandText::NextBand));
    m_previous->setText(BandCaption(language, BandText::PreviousBand));
    m_addMenu->setTitle(BandCaption(language, BandText::AddBand));
    m_radioPicks->setText(BandCaption(language, BandText::RadioPicksBand));
    m_oneSerial->setText(BandCaption(language, BandText::OneSerial));
    m_exportAll->setText(BandCaption(language, BandText::ExportEdiOfEveryBand));
    m_cabrilloAll->setText(BandCaption(language, BandText::ExportCabrilloOfEveryBand));
    m_summaryItem->setText(BandCaption(language, BandText::Summary));
    if (m_summary)
        m_summary->applyLanguage(language);
    showOtherBands();
}

void BandControls::showBands()
{
    const BandLogs& bands = w.session().bands();
    for (QAction* item : std::as_const(m_bandItems))
        delete item;
    m_bandItems.clear();
    for (int i = 0; i < bands.count(); ++i) {
        QAction* item = m_bandMenu->addAction(bands.at(i).band);
        item->setObjectName(QStringLiteral("BandItem%1").arg(i + 1));
        item->setCheckable(true);
        item->setChecked(i == bands.shown());
        m_group->addAction(item);
        if (i < 9)
            item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
        connect(item, &QAction::triggered, this, [this, i] { w.guarded([this, i] { switchBand(i); }); });
        m_bandItems.append(item);
    }
    m_next->setEnabled(bands.count() > 1);
    m_exportAll->setEnabled(bands.count() > 1);
    m_cabrilloAll->setEnabled(bands.count() > 1);
    m_previous->setEnabled(bands.count() > 1);
    for (QAction* add : m_addMenu->actions())
        add->setEnabled(w.session().hasLog() && bands.indexOf(add->text()) < 0);
    showOtherBands();
}

void BandControls::showOtherBands()
{
    const QString call = w.ui().call->text();
    QStringList parts;
    if (!call.isEmpty() && w.session().bands().count() > 1 && !w.editMode()) {
        for (const auto& [band, time] : w.session().workedOnOtherBands(call, w.platform().nowUtc()))
            parts.append(band + u' ' + (time.isEmpty() ? BandCaption(m_language, BandText::NotYet) : time));
    }
    const QString line = parts.join(QStringLiteral(" \u00b7 "));
    // Most keys leave the line as it was ("not yet" on every band): fitting it again and raising it would
    // measure and repaint it at every key.
    if (line != m_otherBands->toolTip() || m_otherBands->width() != m_fittedWidth) {
        SetFittedText(m_otherBands, line, kLinePixels);
        m_otherBands->setToolTip(line);
        m_fittedWidth = m_otherBands->width();
    }
    m_otherBands->setVisible(!line.isEmpty());
    // Over the chat's strip; raised only when something came over it, as a raise repaints it.
    const QObjectList& siblings = m_otherBands->parentWidget()->children();
    if (!line.isEmpty() && siblings.last() != m_otherBands)
        m_otherBands->raise();
}

void BandControls::holdBands()
{
    const QStringList problems = w.session().holdContestBands(w.language());
    if (!problems.isEmpty())
        w.platform().showError(&w, BandCaption(w.language(), BandText::Problems).arg(problems.join(QStringLiteral("\r\n"))));
}

void BandControls::showShownBand()
{
    w.RefreshMemos();
    w.selectBandFromSettings();
    w.ApplyMoonLayout();
    if (w.ui().Onlinelog1->isChecked())
        w.Timer1Timer();
    w.SetFrameCaption();
    w.logRows().selectLastRow();
    w.ui().Log->AdjustLogScrollBar();
    w.ui().Log->showNewestRows(); // as opening the band's log would show it
    w.RefreshStationSummary();
    SetLampGlyph(w.ui().SendSpot, !w.spotAlreadySent());
    if (w.clusterSession().isConnected())
        w.clusterSession().SendBandFilter();
    w.callChange(); // the callsign typed is checked on this band
}

void BandControls::switchBand(int index)
{
    if (index == w.session().bands().shown())
        return;
    // A row under edit belongs to the band shown: the edit ends without writing.
    if (w.editMode())
        w.clearClick();
    w.session().switchToBand(index);
    showShownBand();
}

void BandControls::nextBand(int step)
{
    const int count = w.session().bands().count();
    if (count > 1)
        switchBand((w.session().bands().shown() + step + count) % count);
}

void BandControls::followRadio(qint64 frequencyHz)
{
    if (!m_radioPicks->isChecked() || frequencyHz <= 0)
        return;
    const int band = w.session().bands().indexOf(BandLabelFromMhz(double(frequencyHz) / 1e6));
    // An edit or a dialog in progress keeps the band it is about.
    if (band < 0 || band == w.session().bands().shown() || w.editMode() || w.newLogInProgress()
        || QApplication::activeModalWidget())
        return;
    switchBand(band);
}

void BandControls::storeSettings()
{
    BandSettings settings;
    settings.radioPicksBand = m_radioPicks->isChecked();
    settings.oneSerialAcrossBands = m_oneSerial->isChecked();
    w.session().setOneSerialAcrossBands(settings.oneSerialAcrossBands);
    settings.save(w.programFolder() + kBandSettingsFile);
}

void BandControls::exportEdiOfEveryBand()
{
    ContestSession& session = w.session();
    const QDate today = w.platform().nowLocal().date();
    Platform::FileDialog dialog;
    dialog.title = QStringLiteral("Save your Log in EDI Format");
    dialog.fileName = EdiFileNameProposal(session.bandSettings(0), today);
    dialog.filter = QStringLiteral("EDI file|*.edi");
    dialog.defaultSuffix = QStringLiteral("edi");
    dialog.directory = w.programFolder();
    const QString first = w.platform().getSaveFileName(&w, dialog);
    QDir::setCurrent(w.programFolder());
    if (first.isEmpty())
        return;
    const QDir folder = QFileInfo(first).absoluteDir();
    for (int i = 0; i < session.bands().count(); ++i) {
        const IniStore settings = session.bandSettings(i);
        const QString text =
            BuildEdiTextWithSnapshot(session.bandRows(i), settings, session.journal(), session.bands().at(i).path);
        WriteExportFile(i == 0 ? first : folder.filePath(EdiFileNameProposal(settings, today)), text);
    }
    w.platform().messageBox(&w, QStringLiteral("Information"), w.messages()[MsgFileSaved],
                            Platform::Icon::Information, Platform::Ok);
}

void BandControls::exportCabrilloOfEveryBand()
{
    ContestSession& session = w.session();
    std::vector<IniStore> settings;
    QVector<CabrilloBandLog> bands;
    for (int i = 0; i < session.bands().count(); ++i)
        settings.push_back(session.bandSettings(i));
    for (int i = 0; i < session.bands().count(); ++i)
        bands.append({&session.bandRows(i), &settings[size_t(i)]});
    const QString text = BuildContestCabrilloText(bands);
    Platform::FileDialog dialog;
    dialog.title = QStringLiteral("Save your Log in Cabrillo Format");
    dialog.fileName = readSetting(settings.front(), Setting::OwnCall) + QStringLiteral("_all.cbr");
    dialog.filter = QStringLiteral("Cabrillo file|*.cbr;*.log");
    dialog.defaultSuffix = QStringLiteral("cbr");
    dialog.directory = w.programFolder();
    const QString path = w.platform().getSaveFileName(&w, dialog);
    QDir::setCurrent(w.programFolder());
    if (path.isEmpty())
        return;
    WriteExportFile(path, text);
    w.platform().messageBox(&w, QStringLiteral("Information"), w.messages()[MsgFileSaved],
                            Platform::Icon::Information, Platform::Ok);
}

void BandControls::showSummary()
{
    const bool made = !m_summary;
    if (made) {
        m_summary = new BandSummaryWindow(&w);
        m_summary->applyLanguage(m_language);
    }
    m_summary->show();
    m_summary->raise();
    refreshSummary();
    if (made)
        m_summary->fitToLines();
}

BandSummaryWindow* BandControls::summaryWindow() const
{
    return m_summary;
}

void BandControls::refreshSummary()
{
    if (!m_summary || !m_summary->isVisible())
        return;
    const ContestSession& session = w.session();
    QVector<BandLog> logs;
    for (int i = 0; i < session.bands().count(); ++i)
        logs.append({session.bands().at(i).band, &session.bandRows(i)});
    m_summary->showSummary(BandSummary(logs));
}

QString BandControls::proposedPath(const QString& band) const
{
    const QFileInfo shown(w.logFilePath());
    QString code = band;
    code.remove(u' ').replace(u',', u'.');
    return shown.dir().filePath(shown.completeBaseName() + u'_' + code + QStringLiteral(".log"));
}

void BandControls::addBand(const QString& band)
{
    if (!w.session().hasLog() || w.session().bands().indexOf(band) >= 0)
        return;
    Platform::FileDialog dialog;
    dialog.title = BandCaption(m_language, BandText::SaveTitle);
    dialog.fileName = QFileInfo(proposedPath(band)).fileName();
    dialog.filter = QStringLiteral("LOG files (.log)|*.log");
    dialog.defaultSuffix = QStringLiteral("log");
    dialog.directory = QFileInfo(w.logFilePath()).absolutePath();
    const QString path = w.platform().getSaveFileName(&w, dialog);
    QDir::setCurrent(w.programFolder());
    if (path.isEmpty())
        return;
    // A log is never replaced: its contacts would be lost.
    if (QFileInfo::exists(path)) {
        w.platform().messageBox(&w, w.windowTitle(), w.messages()[MsgLogExists], Platform::Icon::Warning,
                                Platform::Ok);
        return;
    }
    if (w.editMode())
        w.clearClick();
    w.session().addBand(band, QFileInfo(path).absoluteFilePath(), w.language());
    showShownBand();
}
