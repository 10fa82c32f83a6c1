#pragma once

#include "model/AdaptiveColor.h"

#include <QWidget>

namespace lirn {

// A tile of the session summary: a symbol in its colour over a bold value and a small label, on
// the tile fill. Tiles in a row share its width.
class StatCard : public QWidget
{
    Q_OBJECT

public:
    StatCard(const QString& icon, const QString& value, const QString& label, const AdaptiveColor& color,
             QWidget* parent = nullptr);

    const QString& icon() const { return m_icon; }
    const QString& value() const { return m_value; }
    const QString& label() const { return m_label; }
    const AdaptiveColor& color() const { return m_color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_value;
    QString m_label;
    AdaptiveColor m_color;
};

} // namespace lirn
