#include "app/ui/Fonts.h"

#include <QFont>

void InstallFontSubstitutions()
{
    // Same metrics as the original faces, so captions and columns keep their widths.
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
    // No metric twins exist for these two; DejaVu is the closest installed look.
    QFont::insertSubstitution(QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("Candara"), QStringLiteral("DejaVu Sans"));
}
