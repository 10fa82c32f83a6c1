#pragma once

#include <QGraphicsEffect>

namespace lirn {

// Clips a widget and its children to a rounded rectangle with antialiased corners (a widget mask
// would cut them jagged).
class RoundedClipEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit RoundedClipEffect(qreal radius, QObject* parent = nullptr);

    qreal radius() const { return m_radius; }

protected:
    void draw(QPainter* painter) override;

private:
    qreal m_radius = 0;
};

} // namespace lirn
