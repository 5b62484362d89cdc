#include "FakePlatform.h"
#include "log/LogRows.h"
#include "export/ui/ExportActions.h"
#include "i18n/Languages.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened yields a marker text with its path instead of an empty array, so a
// failed comparison shows which file was unreadable and never mistakes it for an empty one.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read ") + path.toUtf8() + '>';
    return f.readAll();
}

QByteArray golden(const QString& name)
{
    return readBytes(QStringLiteral(TEST_DATA_DIR "/") + name);
}

// The same row feeds both export formats, so the two one-contact golden files describe one
// contact. The two empty strings at the end keep the row at 14 cells.
const QStringList kOneContact = {"1",  "260606", "1405",   "YO2XYZ", "SSB", "59", "001",
                                 "59", "011",    "KN34AA", "141",    "141", "",   ""};

} // namespace

class TestExportActions : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_program;   // program folder: settings and journal
    QTemporaryDir m_documents; // where the operator saves
    QTemporaryDir m_elsewhere; // a current directory other than the program folder
    MessageTable m_messages;
    // Raised before use, so the files are setup1.ini, setup2.ini and so on. The number must not
    // repeat: QFile::copy refuses to replace an existing file, and a test would then silently run
    // on the settings of an earlier one.
    int m_count = 0;

    QString settingsFromFixture()
    {
        const QString path = m_program.filePath(QStringLiteral("setup%1.ini").arg(++m_count));
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/edi/station.ini"), path);
        // QFile::copy carries the permissions of the source over, so a copy from a read-only
        // source tree would be read-only too.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // Writes an [EDI] section holding just the given lines. An empty list leaves the bare header,
    // which makes the exports fall back on their defaults.
    QString settingsFromLines(const QStringList& ediLines)
    {
        const QString path = m_program.filePath(QStringLiteral("setup%1.ini").arg(++m_count));
        TextFile::write(path, QStringList{QStringLiteral("[EDI]")} + ediLines);
        return path;
    }

    QString savePath(const QString& name) { return m_documents.filePath(name); }

private slots:
    void initTestCase()
    {
        // The box texts and dialog titles compared below are the English ones, so the table has to
        // be filled before the first export.
        m_messages.fill(Language::English);
        QVERIFY(m_program.isValid() && m_documents.isValid() && m_elsewhere.isValid());
    }

    // Runs before each test. The exports leave the program folder as the current directory, so
    // without this reset a later check of that directory could pass on the work of an earlier
    // test.
    void init() { QDir::setCurrent(m_elsewhere.path()); }

    void ediSavesTextWithExtraLineEnd()
    {
        FakePlatform platform;
        Journal journal(m_program.path(), platform);
        IniStore store(settingsFromFixture());
        LogRows rows;
        rows.setDataRows({kOneContact});
        const QString target = savePath(QStringLiteral("cupa.edi"));
        // The answer has to be queued before the call, because the dialog is answered while the
        // export is running.
        platform.saveAnswers << target;

        ExportEDI1Click(nullptr, platform, rows, store, m_messages, journal, m_program.path(),
                        QStringLiteral("/home/yo3abc/contest/cupa.log"));

        QCOMPARE(platform.saveDialogs.size(), 1);
        const Platform::FileDialog& dialog = platform.saveDialogs.first();
        QCOMPARE(dialog.title, QStringLiteral("Save your Log in EDI Format"));
        QCOMPARE(dialog.filter, QStringLiteral("EDI file|*.edi"));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("edi"));
        QCOMPARE(dialog.fileName, QStringLiteral("YO3ABC-P_432.edi"));
        QVERIFY(dialog.fileName.endsWith(QLatin1String("-P_432.edi")));

        // The saved file is the golden text followed by one further CR LF, which is added here
        // rather than kept in the golden file.
        QCOMPARE(readBytes(target), golden(QStringLiteral("edi/one_contact.edi")) + "\r\n");
        QCOMPARE(platform.boxes.size(), 1);
        QCOMPARE(platform.boxes.first().text, QStringLiteral("The file has been successfully saved."));
        QCOMPARE(platform.boxes.first().icon, Platform::Icon::Information);
        QCOMPARE(platform.boxes.first().buttons, int(Platform::Ok));
        QVERIFY(platform.errors.isEmpty());
        // The temporary path may run through a symbolic link, while currentPath() reports the
        // resolved one, so the expected side is resolved as well.
        QCOMPARE(QDir::currentPath(), QDir(m_program.path()).canonicalPath());
        // The export is one more build: its snapshot is in the journal.
        QVERIFY(readBytes(journal.path()).contains("Backup creat /home/yo3abc/contest/cupa.log in data 06.06.2026"));
    }

    void ediKeepsTextOutsideTheCodePage()
    {
        // A Cyrillic contest name: the saved EDI file is UTF-8 and holds it, where Windows-1250 would write "?".
        FakePlatform platform;
        Journal journal(m_program.path(), platform);
        const QString settings = m_program.filePath(QStringLiteral("setup%1.ini").arg(++m_count));
        TextFile::write(settings, {QStringLiteral("[EDI]"), QStringLiteral("TName=2. ДЕН НА РАДИОТО 2016")},
                        TextEncoding::Utf8Bom);
        IniStore store(settings);
        LogRows rows;
        rows.setDataRows({kOneContact});
        const QString target = savePath(QStringLiteral("lz.edi"));
        platform.saveAnswers << target;
        ExportEDI1Click(nullptr, platform, rows, store, m_messages, journal, m_program.path(),
                        QStringLiteral("/home/lz1aa/lz.log"));
        const QByteArray bytes = readBytes(target);
        QVERIFY2(bytes.contains(QStringLiteral("TName=2. ДЕН НА РАДИОТО 2016\r\n").toUtf8()), bytes.constData());
        QVERIFY(bytes.startsWith("[REG1TEST;1]\r\n")); // no mark before the first line
        QVERIFY(platform.errors.isEmpty());
    }

    void ediProposedName_data()
    {
        QTest::addColumn<QStringList>("ediLines");
        QTest::addColumn<QString>("name");
        // The name is the call, an underscore, the band number and the suffix. The slash of
        // YO3ABC/P cannot stand in a file name and becomes a dash.
        QTest::newRow("portable call on 432 MHz")
            << QStringList{"PCall=YO3ABC/P", "PBand=432 MHz"} << "YO3ABC-P_432.edi";
        // A key that is absent and a key that is empty differ: without PCall the name starts with
        // "Log" and the date, while an empty PCall leaves nothing before the underscore. With no
        // PBand the band part is 144.
        QTest::newRow("no PCall key") << QStringList{"PWWLo=KN24EK"} << "Log 06.06.2026_144.edi";
        QTest::newRow("empty PCall") << QStringList{"PCall="} << "_144.edi";
        // 145 MHz is not a known band, so nothing follows the underscore; the default 144 is not
        // put in its place.
        QTest::newRow("unknown band") << QStringList{"PCall=YO3ABC", "PBand=145 MHz"} << "YO3ABC_.edi";
    }
    void ediProposedName()
    {
        QFETCH(QStringList, ediLines);
        QFETCH(QString, name);
        FakePlatform platform;
        platform.localOffsetSecs = 3600; // still the same local day
        Journal journal(m_program.path(), platform);
        IniStore store(settingsFromLines(ediLines));
        LogRows rows;
        // No answer is queued, so the dialog counts as cancelled, but the proposed name has been
        // recorded by then.
        ExportEDI1Click(nullptr, platform, rows, store, m_messages, journal, m_program.path(), QString());
        QCOMPARE(platform.saveDialogs.size(), 1);
        QCOMPARE(platform.saveDialogs.first().fileName, name);
    }

    void proposalUsesLocalDate()
    {
        FakePlatform platform;
        // 23:30 UTC plus two hours is 01:30 on the following day, so a name built from the UTC
        // date would show the 6th instead of the 7th.
        platform.utc = QDateTime(QDate(2026, 6, 6), QTime(23, 30), Qt::UTC);
        platform.localOffsetSecs = 2 * 3600;
        Journal journal(m_program.path(), platform);
        IniStore store(settingsFromLines({}));
        LogRows rows;
        ExportEDI1Click(nullptr, platform, rows, store, m_messages, journal, m_program.path(), QString());
        ExportADIF1Click(nullptr, platform, rows, store, m_messages, m_program.path());
        QCOMPARE(platform.saveDialogs.at(0).fileName, QStringLiteral("Log 07.06.2026_144.edi"));
        QCOMPARE(platform.saveDialogs.at(1).fileName, QStringLiteral("07.06.2026.adi"));
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<bool>("edi");
        QTest::newRow("EDI") << true;
        QTest::newRow("ADIF") << false;
    }
    void cancelWritesNothing()
    {
        QFETCH(bool, edi);
        FakePlatform platform; // no save answer: the dialog is cancelled
        Journal journal(m_program.path(), platform);
        IniStore store(settingsFromFixture());
        LogRows rows;
        rows.setDataRows({kOneContact});
        // Other tests save into the same folder, so the listing is compared with the one taken
        // before the call instead of being expected empty.
        const QStringList before = QDir(m_documents.path()).entryList(QDir::Files);
        if (edi)
            ExportEDI1Click(nullptr, platform, rows, store, m_messages, journal, m_program.path(), QString());
        else
            ExportADIF1Click(nullptr, platform, rows, store, m_messages, m_program.path());
        QCOMPARE(platform.saveDialogs.size(), 1);
        QVERIFY(platform.boxes.isEmpty());
        QVERIFY(platform.errors.isEmpty());
        QCOMPARE(QDir(m_documents.path()).entryList(QDir::Files), before);
        // The current directory moves to the program folder even when the operator cancels.
        QCOMPARE(QDir::currentPath(), QDir(m_program.path()).canonicalPath());
    }

    void writeFailureIsNotReportedAsSaved_data()
    {
        QTest::addColumn<bool>("edi");
        QTest::newRow("EDI") << true;
        QTest::newRow("ADIF") << false;
    }
    void writeFailureIsNotReportedAsSaved()
    {
        QFETCH(bool, edi);
        FakePlatform platform;
        Journal journal(m_program.path(), platform);
        IniStore store(settingsFromFixture());
        LogRows rows;
        rows.setDataRows({kOneContact});
        // The parent folder does not exist, so the file cannot be created. The error has to name
        // the full target, and the box reporting success must stay away.
        const QString target = m_documents.filePath(QStringLiteral("no-such-folder/out.file"));
        platform.saveAnswers << target;
        if (edi)
            ExportEDI1Click(nullptr, platform, rows, store, m_messages, journal, m_program.path(), QString());
        else
            ExportADIF1Click(nullptr, platform, rows, store, m_messages, m_program.path());
        QCOMPARE(platform.errors.size(), 1);
        QVERIFY2(platform.errors.first().contains(target), qPrintable(platform.errors.first()));
        QVERIFY(platform.boxes.isEmpty());
        QVERIFY(!QFile::exists(target));
        QCOMPARE(QDir::currentPath(), QDir(m_program.path()).canonicalPath());
    }

    void adifSavesTextWithExtraLineEnd()
    {
        FakePlatform platform;
        IniStore store(settingsFromFixture());
        LogRows rows;
        rows.setDataRows({kOneContact});
        const QString target = savePath(QStringLiteral("cupa.adi"));
        platform.saveAnswers << target;

        ExportADIF1Click(nullptr, platform, rows, store, m_messages, m_program.path());

        QCOMPARE(platform.saveDialogs.size(), 1);
        const Platform::FileDialog& dialog = platform.saveDialogs.first();
        QCOMPARE(dialog.title, QStringLiteral("Save your Log in ADIF Format"));
        QCOMPARE(dialog.filter, QStringLiteral("ADIF file|*.adi"));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("adi"));
        QCOMPARE(dialog.fileName, QStringLiteral("06.06.2026.adi"));
        // The dialog is offered the folder that was current when the export started, although the
        // program folder is the current one afterwards.
        QCOMPARE(QDir(dialog.directory).canonicalPath(), QDir(m_elsewhere.path()).canonicalPath());

        QCOMPARE(readBytes(target), golden(QStringLiteral("adif/one_contact.adi")) + "\r\n");
        QCOMPARE(platform.boxes.size(), 1);
        QCOMPARE(platform.boxes.first().text, QStringLiteral("The file has been successfully saved."));
        QCOMPARE(QDir::currentPath(), QDir(m_program.path()).canonicalPath());
    }

    void emptyLogExportsOneLineEnd()
    {
        FakePlatform platform;
        IniStore store(settingsFromFixture());
        LogRows rows;
        const QString target = savePath(QStringLiteral("empty.adi"));
        platform.saveAnswers << target;
        ExportADIF1Click(nullptr, platform, rows, store, m_messages, m_program.path());
        // With no contacts the ADIF text is empty, and the added line end is all that reaches the
        // file. This still counts as a successful save, hence the one box.
        QCOMPARE(readBytes(target), QByteArray("\r\n"));
        QCOMPARE(platform.boxes.size(), 1);
    }

    void overwritesChosenFile()
    {
        // The dialog asked before overwriting; the export then replaces the whole file.
        FakePlatform platform;
        Journal journal(m_program.path(), platform);
        IniStore store(settingsFromFixture());
        LogRows rows;
        const QString target = savePath(QStringLiteral("again.edi"));
        // Filler of a single letter: any of it surviving the export would break the comparison
        // with the golden text.
        TextFile::writeBytes(target, QByteArray(5000, 'x'));
        platform.saveAnswers << target;
        ExportEDI1Click(nullptr, platform, rows, store, m_messages, journal, m_program.path(), QString());
        QCOMPARE(readBytes(target), golden(QStringLiteral("edi/empty_log.edi")) + "\r\n");
    }
};

QTEST_MAIN(TestExportActions)
#include "tst_exportactions.moc"
