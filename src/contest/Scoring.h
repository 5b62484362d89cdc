#pragma once

#include <QString>

class ClaimedTotalsCache;
class LogRows;
class IniStore;
struct ContestSetup;

// Recomputes QRB (column 10) and points (column 11) of every row: (QRB + 1) × multiplier, "0" for a dupe.
// Does nothing on an empty log (QRB cell of row 1 empty). Points are 64-bit values.
void RecomputePoints(LogRows& grid, const ContestSetup& setup); // serves CalculeazaPunctele
// The same with the setup read from `settings`.
void RecomputePoints(LogRows& grid, const IniStore& settings);
// Rewrites the claimed totals CQSOs, CQSOP, CToSc, CODXC. A non-integer QRB or points cell throws
// OperationError after CQSOs is written.
// kept: each row's figures from the last recomputation over this grid (none: every row read now).
void RecomputeClaimedTotals(const LogRows& grid, IniStore& settings,
                            ClaimedTotalsCache* kept = nullptr); // serves CalculeazaSumar
// The serial to send next: last row's serial + 1 as "%.3d"; "001" on an empty log (date cell of row 1 empty).
// A non-integer serial cell throws OperationError.
QString NextSerialToSend(const LogRows& grid);
// Points of a contact as written when it is logged: QRB × multiplier, in 64 bits.
inline qint64 LoggedPoints(int qrb, int multiplier)
{
    return static_cast<qint64>(qrb) * multiplier;
}
// The station summary of the main window.
QString StationSummary(const ContestSetup& setup, const QString& rstSend, const QString& nrSend);
QString StationSummary(const IniStore& settings, const QString& rstSend, const QString& nrSend);
// The points multiplier: Statistica/Multiplicator, 1 when missing, empty or not a number.
int Multiplier(const IniStore& settings);
