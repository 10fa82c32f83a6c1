#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "support/ContrastAudit.h"
#include "support/LayoutAudit.h"
#include "support/QtWarningGuard.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/Theme.h"

#include <QCursor>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace lirn::test {
namespace {

// The window a view stands in, at the size the app's window or column gives it, on the panel's
// background so that transparent parts show what the app shows behind them.
class GalleryWindow : public QWidget
{
public:
    GalleryWindow(QWidget* view, const QSize& size, const QString& title)
    {
        setWindowTitle(title);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        setFixedSize(sizeFor(view, size));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Theme::resolve(Theme::kPanelBackground));
    }

private:
    // A window's size as given; in a column, as tall as the view wants to be at the column's width;
    // a kit demo that no window holds, at its own size.
    static QSize sizeFor(QWidget* view, const QSize& size)
    {
        if (size.width() > 0 && size.height() > 0) {
            return size;
        }
        if (size.width() > 0) {
            const int height =
                view->hasHeightForWidth() ? view->heightForWidth(size.width()) : view->sizeHint().height();
            return QSize(size.width(), std::max(height, view->minimumSizeHint().height()));
        }
        return view->sizeHint().expandedTo(view->minimumSizeHint()).expandedTo(view->minimumSize());
    }
};

// The offscreen screen's pointer rests at its top-left corner, where every window opens, so the
// view under it would be entered on show and drawn hovered. A picture shows hover only where it
// asks for it.
void restPointerAwayFromTheWindow()
{
    QCursor::setPos(-100, -100);
}

// The scroll bars flash as their areas show: a picture shows them at rest, as a user sees the view
// a moment later, unless it scrolls.
void restScrollBars(const QWidget& window)
{
    for (OverlayScrollBar* bar : window.findChildren<OverlayScrollBar*>()) {
        bar->rest();
    }
}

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

TEST_P(Gallery, RendersInLightAndDarkAndPassesTheLayoutAndContrastAudits)
{
    const GalleryEntry& entry = GetParam();
    const QString folder = QStringLiteral(LIRN_GALLERY_DIR "/") + entry.area;
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool dark : {false, true}) {
        const QString picture =
            QStringLiteral("%1-%2-%3")
                .arg(entry.view, entry.state, dark ? QStringLiteral("dark") : QStringLiteral("light"));
        GalleryFixture fixture;
        setDarkMode(dark);
        CollectedQtWarnings warnings;
        QWidget* view = entry.build(fixture);
        ASSERT_NE(view, nullptr) << entry.view.toStdString() << " cannot be built";
        GalleryWindow window(view, entry.size, picture);
        restPointerAwayFromTheWindow();
        window.show();
        // Twice: what the first turn schedules (a deferred layout, a drag placed once shown) lands.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        restScrollBars(window);
        if (entry.prepareShown) {
            entry.prepareShown(view);
            QCoreApplication::processEvents();
        }
        const QImage image = window.grab().toImage();
        const QString file = folder + QLatin1Char('/') + picture + QStringLiteral(".png");
        EXPECT_TRUE(image.save(file)) << file.toStdString();
        if (!entry.blankByDesign) {
            EXPECT_GT(distinctColours(view->grab().toImage()), 1) << file.toStdString() << " is blank";
        }
        const QStringList faults = LayoutAudit::auditWindow(&window, warnings.take());
        EXPECT_TRUE(faults.isEmpty()) << picture.toStdString() << " fails the layout audit:\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
        const QStringList unreadable =
            ContrastAudit::auditWindow(&window, {entry.state, image, QPoint(), QRegion()});
        EXPECT_TRUE(unreadable.isEmpty()) << picture.toStdString() << " fails the contrast audit:\n  "
                                          << unreadable.join(QStringLiteral("\n  ")).toStdString();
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
