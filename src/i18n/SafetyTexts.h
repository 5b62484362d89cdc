#pragma once

#include "i18n/Languages.h"

#include <QString>

// Texts of the boxes that tell the operator something was NOT saved or that the program cannot run on
// its folder. Language::None gives the English texts: these boxes must never be empty.
enum class SafetyText {
    ContactNotSaved,   // %1: the system's error
    FolderNotWritable, // %1: the folder, %2: the system's cause
    AlreadyRunning,    // %1: the folder
    SettingNotSaved,   // %1: the system's error
    LogInUse,          // %1: the log file
    LogChanged,        // %1: the log file (a contact or setting refused because another program changed it)
    FolderNearlyFull,  // %1: the folder, %2: free, %3: what the start writes
    ContactNoLog,      // %1: that no log is open (a contact with no usable log)
};

QString SafetyMessage(Language language, SafetyText text);
