#pragma once

#include <QString>

// A user in the chat room, with where he is from the own locator.
struct ChatUser
{
    QString call; // as logged in, "-N" suffix kept
    QString name;
    QString locator; // six characters, or empty
    bool away = false;
    int qrb = -1;  // km; -1 without locators
    int qtf = -1;  // degrees
    int marks = 0; // ChatMarks::Mark bits
};
