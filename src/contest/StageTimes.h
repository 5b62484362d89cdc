#pragma once

#include "contest/StageWindow.h"

#include <QtGlobal>

class IniStore;

// The contest's stages as the settings hold them: whole seconds since 1970, 0 for an instant never set.
// The one reader of the stage keys; the clock, the dupe rule, the log check and the merge all take it.
struct StageTimes
{
    qint64 start[2] = {0, 0};
    qint64 stop[2] = {0, 0};
    bool twoStages = false; // any word but "False" in the settings means a second stage

    // A missing or non-numeric instant reads 0.
    static StageTimes read(const IniStore& settings);

    // The number of stages in force: 2 with a second stage, else 1.
    int inForce() const { return twoStages ? 2 : 1; }
    // Whether any of the four instants is set, in force or not.
    bool anySet() const;
    // Whether a stage in force has an instant set (no stage set means no contest to lie outside of).
    bool anyInForceSet() const;
    // The window of stage 1 or 2 in day counts, as the clock and the dupe rule compare them.
    StageWindow window(int stage) const;
    // The stage (1 or 2) a contact stamped with minute `t` was logged in, 0 for none. The clock stamps the
    // minute an instant falls in, and both window ends are exclusive: the stamped minute [t, t + 60 s) must
    // hold an instant strictly inside the window. Stage 1 wins an overlap, as on the clock panel.
    int stageOfMinute(qint64 t) const;
};
