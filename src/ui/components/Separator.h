#pragma once

#include "ui/components/Theme.h"

#include <QWidget>

namespace lirn {

// The 1 px hairline under headers, full width (or a divider in another colour); its opacity can fade
// it in and out.
class Separator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    explicit Separator(QWidget* parent = nullptr);
    Separator(const AdaptiveColor& color, QWidget* parent);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdaptiveColor m_color = Theme::kHairline;
    qreal m_opacity = 1;
};

} // namespace lirn
