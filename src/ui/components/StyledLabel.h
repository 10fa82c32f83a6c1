#pragma once

#include "ui/components/TextStyle.h"

#include <QLabel>

namespace lirn {

// A label in a text style: always plain text (user text is never read as markup), in the style's
// adaptive colour, which follows the appearance. It either wraps or stays on one line and elides.
class StyledLabel : public QLabel
{
    Q_OBJECT

public:
    StyledLabel(const QString& text, const TextStyle& style, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString fullText() const { return m_text; }
    void setTextStyle(const TextStyle& style);
    const TextStyle& textStyle() const { return m_style; }
    // One line, cut with an ellipsis where it does not fit (the default); off: wraps.
    void setElided(bool elided);
    // What the label shows at its current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColor();

    QString m_text;
    TextStyle m_style;
    bool m_elided = true;
};

} // namespace lirn
