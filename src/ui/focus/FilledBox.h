#pragma once

#include "model/AdaptiveColor.h"

#include <QWidget>

namespace lirn {

// A plain container on a rounded fill: the cards and wells of the focus panels.
class FilledBox : public QWidget
{
    Q_OBJECT

public:
    FilledBox(const AdaptiveColor& fill, qreal cornerRadius, QWidget* parent = nullptr);

    const AdaptiveColor& fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdaptiveColor m_fill;
    qreal m_cornerRadius;
};

} // namespace lirn
