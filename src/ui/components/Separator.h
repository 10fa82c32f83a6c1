#pragma once

#include <QWidget>

namespace lirn {

// The 1 px hairline under headers, full width; its opacity can fade it in and out.
class Separator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    explicit Separator(QWidget* parent = nullptr);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_opacity = 1;
};

} // namespace lirn
