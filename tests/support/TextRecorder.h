#pragma once

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <memory>

class QWidget;

namespace lirn::test {

// A text as a widget painted it: where, in what colour, at what size.
struct DrawnText
{
    QPointer<const QWidget> widget;
    QString text;
    // In the recorder's coordinates, cut to what the painter's clip lets through.
    QRectF rect;
    // The pen's colour, its opacity multiplied by the painter's.
    QColor color;
    qreal pixelSize = 0;
    bool bold = false;
};

// A paint device that keeps the texts painted on it and draws nothing: rendering a window into it
// (QWidget::render) lists every text each of its widgets draws, through a style or by hand.
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(const QSize& size);
    ~TextRecorder() override;

    QList<DrawnText> texts() const;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};

} // namespace lirn::test
