/*
 * Stands in for the user and the system during tests: each request is recorded first and then
 * answered from lists the test filled beforehand. Answers are consumed from the front, so their
 * order must match the order of the requests.
 */
#include "FakePlatform.h"

#include "platform/ui/QtPlatform.h"

#include <QPrinter>

FakePlatform::FakePlatform() = default;
FakePlatform::~FakePlatform() = default;

QDateTime FakePlatform::nowLocal() const
{
    // The shifted clock reading is relabelled as local time without converting it again: 14:30 UTC
    // with an offset of 7200 gives 16:30, whatever zone the test machine is in.
    QDateTime t = utc.addSecs(localOffsetSecs);
    t.setTimeSpec(Qt::LocalTime);
    return QDateTime(t.date(), t.time());
}

int FakePlatform::messageBox(QWidget* parent, const QString& title, const QString& text, Icon icon, int buttons,
                             int defaultButton)
{
    const Shown shown{title, text, icon, buttons, defaultButton};
    boxes.append(shown);
    // Runs before the answers are looked at, so the callback can still queue the answer for this
    // very box.
    if (onBox)
        onBox(shown);
    if (realBoxes)
        return QtPlatform().messageBox(parent, title, text, icon, buttons, defaultButton);
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (defaultAnswer)
        return defaultAnswer;
    // The order of this list decides, not the order of the bits: Yes and No together answer Yes.
    for (int b : {Ok, Yes, No, Cancel})
        if (buttons & b)
            return b;
    return Ok;
}

void FakePlatform::showError(QWidget*, const QString& text)
{
    errors.append(text);
}

QString FakePlatform::getOpenFileName(QWidget*, const FileDialog& dialog)
{
    openDialogs.append(dialog);
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString FakePlatform::getSaveFileName(QWidget*, const FileDialog& dialog)
{
    saveDialogs.append(dialog);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

bool FakePlatform::openDocument(const QString& pathOrUrl)
{
    openedDocuments.append(pathOrUrl);
    return true;
}

void FakePlatform::playSound(const QString& path)
{
    sounds.append(path);
}

QPrinter* FakePlatform::printer(QWidget*, const QString& paper)
{
    printerPapers.append(paper);
    if (pdfPath.isEmpty())
        return nullptr;
    // The fake owns the printer, and each new one destroys the one before, so a pointer from an
    // earlier call must not be used again.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(pdfPath);
    m_printer->setPageSize(paper == QLatin1String("Letter") ? QPageSize(QPageSize::Letter) : QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Landscape);
    return m_printer.get();
}

QStringList FakePlatform::allTexts() const
{
    QStringList out;
    for (const Shown& s : boxes)
        out.append(s.text);
    // Errors follow all the boxes, so the list is not in the order of showing.
    out.append(errors);
    return out;
}
