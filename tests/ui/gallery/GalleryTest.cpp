#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/Theme.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace lirn::test {
namespace {

// The panel the views stand on, so transparent parts show what the app shows behind them.
class GalleryHost : public QWidget
{
public:
    explicit GalleryHost(QWidget* view)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->addWidget(view);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Theme::resolve(Theme::kPanelBackground));
    }
};

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
            if (colours.size() > 2) {
                return int(colours.size());
            }
        }
    }
    return int(colours.size());
}

class Gallery : public ::testing::TestWithParam<GalleryEntry>
{};

TEST_P(Gallery, RendersInLightAndDark)
{
    const GalleryEntry& entry = GetParam();
    GalleryFixture fixture;
    const QString folder = QStringLiteral(LIRN_GALLERY_DIR "/") + entry.area;
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        QWidget* view = entry.build(fixture);
        ASSERT_NE(view, nullptr) << entry.view.toStdString() << " cannot be built";
        GalleryHost host(view);
        const QSize size = entry.size.isValid()         ? entry.size
                           : view->sizeHint().isValid() ? view->sizeHint()
                                                        : view->size();
        view->setMinimumSize(size);
        host.resize(host.sizeHint().expandedTo(size + QSize(24, 24)));
        host.show();
        QCoreApplication::processEvents();
        const QImage image = host.grab().toImage();
        const QString file = QStringLiteral("%1/%2-%3-%4.png")
                                 .arg(folder, entry.view, entry.state,
                                      dark ? QStringLiteral("dark") : QStringLiteral("light"));
        EXPECT_TRUE(image.save(file)) << file.toStdString();
        if (!entry.blankByDesign) {
            EXPECT_GT(distinctColours(view->grab().toImage()), 1) << file.toStdString() << " is blank";
        }
    }
    setDarkMode(true);
}

std::string entryName(const ::testing::TestParamInfo<GalleryEntry>& info)
{
    QString name = info.param.area + QLatin1Char('_') + info.param.view + QLatin1Char('_') + info.param.state;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return name.toStdString();
}

std::vector<GalleryEntry> allEntries()
{
    const QList<GalleryEntry> entries = galleryEntries();
    return std::vector<GalleryEntry>(entries.begin(), entries.end());
}

INSTANTIATE_TEST_SUITE_P(Views, Gallery, ::testing::ValuesIn(allEntries()), entryName);

} // namespace
} // namespace lirn::test
