#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Paints the partial-match rows: the style's row (background, highlight) and the row's one line of text, laid
// out once per text rather than measured, elided and laid out again for every row on every paint.
class PartialMatchRowPainter : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    // The texts of the rows shown lately (a key changes a few; Backspace brings the last ones back).
    mutable QHash<QString, QStaticText> m_laidOut;
};
