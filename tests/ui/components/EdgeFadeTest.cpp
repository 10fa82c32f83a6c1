#include "ui/components/EdgeFade.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace lirn::test {
namespace {

// A surface holding opaque content: translucent, as the timer's card holds its rows, or opaque, as
// the start sheet holds its chips.
class Surface : public QWidget
{
public:
    explicit Surface(const QColor& colour)
        : m_colour(colour)
    {
        setAttribute(Qt::WA_TranslucentBackground, colour.alpha() < 255);
        resize(100, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), m_colour);
        painter.fillRect(rect().adjusted(0, 0, 0, -50), Qt::red);
    }

private:
    QColor m_colour;
};

int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) +
           std::abs(a.alpha() - b.alpha());
}

// Over content, the fade gives way to the surface as it nears the edge: the outermost pixels show
// the surface over the content (only the surface, where it is opaque), the inner side the content.
TEST(EdgeFade, FadesWhatLiesUnderItIntoTheSurfaceTowardsItsEdge)
{
    struct Case
    {
        Qt::Edge edge;
        QPoint outermost;
        QPoint innermost;
        QPoint middle;
    };
    // The content covers x 0–99, y 0–49; each fade is 20 px deep over the content's edge.
    const QRect content(0, 0, 100, 50);
    for (const Case& c :
         {Case{Qt::BottomEdge, {50, 49}, {50, 30}, {50, 40}}, Case{Qt::TopEdge, {50, 0}, {50, 19}, {50, 9}},
          Case{Qt::LeftEdge, {0, 25}, {19, 25}, {9, 25}},
          Case{Qt::RightEdge, {99, 25}, {80, 25}, {90, 25}}}) {
        for (const QColor& colour : {QColor(0, 0, 255), QColor(0, 0, 255, 209)}) {
            SCOPED_TRACE(QStringLiteral("edge %1, surface %2")
                             .arg(int(c.edge))
                             .arg(colour.name(QColor::HexArgb))
                             .toStdString());
            Surface surface(colour);
            EdgeFade fade(
                c.edge, [colour] { return colour; }, &surface);
            fade.placeOver(content, 20);
            const QImage image = surface.grab().toImage();
            const QColor surfaceOverContent(int(255 * (1 - colour.alphaF())), 0, int(255 * colour.alphaF()));
            EXPECT_LE(distance(image.pixelColor(c.outermost), surfaceOverContent), 8)
                << image.pixelColor(c.outermost).name(QColor::HexArgb).toStdString();
            EXPECT_LE(distance(image.pixelColor(c.innermost), Qt::red), 24)
                << "the content, all but untouched";
            const QColor middle = image.pixelColor(c.middle);
            EXPECT_GT(middle.red(), 40) << "half way, some content";
            EXPECT_GT(middle.blue(), 40) << "half way, some surface";
        }
    }
}

} // namespace
} // namespace lirn::test
