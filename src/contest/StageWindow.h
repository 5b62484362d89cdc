#pragma once

// The stage window in force (day counts); both 0 when none.
struct StageWindow
{
    double start = 0;
    double end = 0;
};
