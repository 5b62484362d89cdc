#include "stats/StatisticsInputs.h"

#include "contest/ContestSetup.h"

#include "contest/StageClock.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"

namespace {

bool isLetter(QChar c, char last)
{
    const char16_t u = c.toUpper().unicode();
    return u >= 'A' && u <= char16_t(last);
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isSquare(const QString& text)
{
    return text.size() >= 4 && isLetter(text[0], 'R') && isLetter(text[1], 'R') && isDigit(text[2]) && isDigit(text[3]);
}

} // namespace

StatisticsSetup StatisticsSetupFromSettings(const IniStore& settings)
{
    StatisticsSetup setup;
    const ContestSetup contest = ContestSetup::read(settings);
    setup.ownLocator = contest.ownLocator;
    const StageTimes& stages = contest.stages;
    if (!stages.anySet())
        return setup;
    const StageSpan first{stages.start[0], stages.stop[0]};
    if (first.end > first.start)
        setup.stages.append(first);
    if (stages.twoStages) {
        const StageSpan second{stages.start[1], stages.stop[1]};
        if (second.end > second.start)
            setup.stages.append(second);
    }
    return setup;
}

bool IsFullLocator(const QString& text)
{
    return text.size() == 6 && isSquare(text) && isLetter(text[4], 'X') && isLetter(text[5], 'X');
}

QString SquareOfLocator(const QString& locator)
{
    return isSquare(locator) ? locator.left(4).toUpper() : QString();
}

QString SquareAt(const QString& square, int east, int north)
{
    if (!isSquare(square))
        return QString();
    const QString s = square.left(4).toUpper();
    // Squares counted from the south-west corner of the grid: 180 round the world, 180 from pole to pole.
    int x = (s[0].unicode() - 'A') * 10 + (s[2].unicode() - '0') + east;
    const int y = (s[1].unicode() - 'A') * 10 + (s[3].unicode() - '0') + north;
    if (y < 0 || y >= 180)
        return QString();
    x = ((x % 180) + 180) % 180;
    QString out(4, QLatin1Char(' '));
    out[0] = QChar(char16_t('A' + x / 10));
    out[1] = QChar(char16_t('A' + y / 10));
    out[2] = QChar(char16_t('0' + x % 10));
    out[3] = QChar(char16_t('0' + y % 10));
    return out;
}
