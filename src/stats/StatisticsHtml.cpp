#include "stats/StatisticsHtml.h"

#include "stats/ContestStatistics.h"

#include <QDateTime>

namespace {

QString hourText(qint64 utcSeconds, const char* format)
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC).toString(QString::fromLatin1(format));
}

QString cell(const QString& text)
{
    return QStringLiteral("<TD>") + text.toHtmlEscaped() + QStringLiteral("</TD>");
}

void appendFigures(QStringList& out, const ContestStatistics& s, qint64 now, const StatisticsTexts& t)
{
    const RateFigures rate = s.rate(now);
    const auto odx = s.odx();
    const QStringList figures = {
        t.last10.arg(rate.last10).arg(rate.perHour10()),
        t.last60.arg(rate.last60),
        t.best60.arg(rate.best60).arg(rate.best60 > 0 ? hourText(rate.best60Start, "HH:mm") : QStringLiteral("-")),
        t.contacts.arg(s.contacts()).arg(s.points()),
        t.outside.arg(s.outsideStages()),
        odx ? t.odx.arg(odx->call, odx->locator).arg(odx->km) : t.noOdx,
        t.averageKm.arg(qRound(s.averageKm())),
        t.squaresFields.arg(s.squareCount()).arg(s.fieldCount()),
    };
    out << QStringLiteral("<p>");
    for (const QString& f : figures)
        out << f.toHtmlEscaped() + QStringLiteral("<br>");
    out << QStringLiteral("</p>");
}

void appendHours(QStringList& out, const ContestStatistics& s, const StatisticsTexts& t)
{
    const QVector<HourSlot> bars = s.hourSlots();
    const QVector<HourFigure> hours = s.hours();
    out << QStringLiteral("<H3>") + t.hoursTitle.toHtmlEscaped() + QStringLiteral("</H3>");
    out << QStringLiteral("<TABLE border=1 Cellspacing=0>");
    out << QStringLiteral("<TR><TD>UTC</TD>") + cell(t.contactsSeries) + cell(t.pointsSeries) + QStringLiteral("</TR>");
    for (int i = 0; i < bars.size(); ++i) {
        const QString hour = hourText(bars[i].start, "dd.MM HH:mm");
        const QString label = bars[i].stage >= 0 ? QStringLiteral("%1 (%2)").arg(hour).arg(bars[i].stage + 1) : hour;
        out << QStringLiteral("<TR>") + cell(label) + cell(QString::number(hours[i].contacts)) +
                   cell(QString::number(hours[i].points)) + QStringLiteral("</TR>");
    }
    out << QStringLiteral("</TABLE>");
}

void appendDistancesAndSquares(QStringList& out, const ContestStatistics& s, const StatisticsTexts& t)
{
    out << QStringLiteral("<H3>") + t.distancesTitle.toHtmlEscaped() + QStringLiteral("</H3>");
    out << QStringLiteral("<TABLE border=1 Cellspacing=0>");
    const QVector<int> bins = s.distanceBins();
    for (int i = 0; i < bins.size(); ++i)
        out << QStringLiteral("<TR>") + cell(QStringLiteral("%1-%2 km").arg(i * 100).arg(i * 100 + 99)) +
                   cell(QString::number(bins[i])) + QStringLiteral("</TR>");
    out << QStringLiteral("</TABLE>");
    out << QStringLiteral("<H3>") + t.squaresTitle.toHtmlEscaped() + QStringLiteral("</H3>");
    out << QStringLiteral("<TABLE border=1 Cellspacing=0>");
    for (const QString& square : s.workedSquares())
        out << QStringLiteral("<TR>") + cell(square) + cell(QString::number(s.squareContacts(-1, square))) +
                   cell(s.squareStations(-1, square).join(QStringLiteral(", "))) + QStringLiteral("</TR>");
    out << QStringLiteral("</TABLE>");
}

} // namespace

QStringList StatisticsHtmlLines(const ContestStatistics& stats, qint64 nowUtcSeconds, const StatisticsTexts& texts)
{
    QStringList out;
    out << QStringLiteral("<div id=\"statistics\" style=\"margin: 1em\">");
    out << QStringLiteral("<H2>") + texts.title.toHtmlEscaped() + QStringLiteral("</H2>");
    appendFigures(out, stats, nowUtcSeconds, texts);
    appendHours(out, stats, texts);
    appendDistancesAndSquares(out, stats, texts);
    out << QStringLiteral("</div>");
    return out;
}
