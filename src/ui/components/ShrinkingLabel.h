#pragma once

#include "ui/components/ShrinkToFit.h"
#include "ui/components/TextStyle.h"

#include <QWidget>

namespace lirn {

// A value on one line that shrinks down to a minimum share of its size before it is cut with an
// ellipsis (the cards' big numbers).
class ShrinkingLabel : public QWidget
{
    Q_OBJECT

public:
    ShrinkingLabel(const QString& text, const TextStyle& style, qreal minimumScale,
                   Qt::Alignment alignment = Qt::AlignLeft, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // How the text fits the current width.
    ShrinkFit fit() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    TextStyle m_style;
    qreal m_minimumScale;
    Qt::Alignment m_alignment;
};

} // namespace lirn
