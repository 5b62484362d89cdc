#pragma once

#include <QString>

// Escaping for values the program puts into the web pages it writes. A log may come from someone else,
// so a value must never turn into markup or script; ordinary callsigns, locators and numbers pass unchanged.

// "&", "<", ">" and '"' as character references: safe in element text and in quoted attributes.
QString HtmlEscaped(const QString& text);
// The same, appended to out (a long page is made without a string per value).
void AppendHtmlEscaped(QString& out, QStringView text);
// For the inside of a quoted JavaScript string in a <script> block: backslash, both quotes, "<", ">"
// and line ends as escapes, so the value can neither end the string nor the script element.
QString JsStringEscaped(const QString& text);
