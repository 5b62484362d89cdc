#pragma once

#include <QString>

// A file holding a secret (a password) readable by its owner only. Returns true when the file was open to
// others and has just been made owner-only, so the caller can say so once; false when it already was, is
// missing or could not be changed.
bool RestrictToOwner(const QString& path);

// Files the program makes get no write access for others, and no more than read for them, whatever the
// process's umask (a user expects 0644 for documents); a stricter umask is kept. Called once at start.
void KeepFileModesSensible();
