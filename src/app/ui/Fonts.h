#pragma once

// Maps the Windows font faces the windows ask for ("Calibri", "Arial", "Courier New",
// "Microsoft Sans Serif", "Consolas", "Candara") to installed metric-compatible faces, so the code
// keeps naming the original faces. Call once at start, before any window is created.
void InstallFontSubstitutions();
