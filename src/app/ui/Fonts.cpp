#include "app/ui/Fonts.h"

#include <QFont>

void InstallFontSubstitutions()
{
    // Same metrics as the original faces, so captions and columns keep their widths.
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
    // No metric twins exist for these two. Inconsolata (0.50 em) is no wider than Consolas (0.55 em), so
    // the fixed-width grid columns hold what they were sized for; Carlito is about as wide as Candara,
    // where DejaVu Sans would be a quarter wider and cut the group captions.
    QFont::insertSubstitution(QStringLiteral("Consolas"), QStringLiteral("Inconsolata"));
    QFont::insertSubstitution(QStringLiteral("Candara"), QStringLiteral("Carlito"));
}
