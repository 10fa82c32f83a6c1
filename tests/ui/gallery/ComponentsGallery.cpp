/*
 * Builds the gallery entries for the shared UI components, each in a fixed set of states. Most
 * builders create a widget or a row of widgets from set inputs. A few push the widget into a state
 * by hand, by sending an enter event for hover or by emitting the auth manager's browser-failure
 * signal. SymbolSheet paints its own grid of every symbol at every size, at pixel ratio 1 or 2.
 * componentsGallery lists the entries in order, each with its area, view name, state and size.
 */
#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "ui/components/AppFilterCalendarView.h"
#include "ui/components/AuthGateView.h"
#include "ui/components/CollapsibleSection.h"
#include "ui/components/IconButton.h"
#include "ui/components/MomentumBadge.h"
#include "ui/components/PanelHeader.h"
#include "ui/components/ProgressRingView.h"
#include "ui/components/QuitButton.h"
#include "ui/components/StreakBadgeView.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace lirn::test {

namespace {

// Every symbol at every size the screens draw symbols at, with its name. At a pixel ratio of 2 each
// symbol is the image a 2x screen shows, one image pixel to one sheet pixel.
class SymbolSheet : public QWidget
{
public:
    // The width of the name column in sheet pixels; unlike cell(), it does not scale with the
    // ratio.
    static constexpr int kNameWidth = 190;
    // One column per size; the header row prints these numbers.
    static constexpr int kSizes[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 26};

    explicit SymbolSheet(int ratio)
        : m_ratio(ratio)
    {
        // The sheet is one name column plus 13 size columns wide, and one header row plus one row
        // per symbol tall. At ratio 2 a cell is 60 px, so the width is 190 + 13 × 60 = 970.
        setFixedSize(kNameWidth + int(std::size(kSizes)) * cell(),
                     (int(Symbols::names().size()) + 1) * cell());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QStringList names = Symbols::names();
        painter.setFont(TextStyles::plain(10).font());
        painter.setPen(Theme::resolve(Theme::kSecondaryText));
        // Header row 0 labels each column with its size.
        for (int column = 0; column < int(std::size(kSizes)); ++column) {
            painter.drawText(QRect(kNameWidth + column * cell(), 0, cell(), cell()), Qt::AlignCenter,
                             QString::number(kSizes[column]));
        }
        const QColor ink = Theme::resolve(Theme::kPrimaryText);
        // Symbol rows start at row 1, below the header.
        for (int row = 0; row < names.size(); ++row) {
            const int top = (row + 1) * cell();
            painter.setPen(Theme::resolve(Theme::kSecondaryText));
            painter.drawText(QRect(4, top, kNameWidth - 8, cell()), Qt::AlignLeft | Qt::AlignVCenter,
                             names[row]);
            for (int column = 0; column < int(std::size(kSizes)); ++column) {
                // The pixmap is requested at the sheet's ratio, so a 2x sheet gets the pixmap a 2x
                // screen would.
                QImage image =
                    Symbols::pixmap(names[row], kSizes[column], ink, QFont::Normal, m_ratio).toImage();
                // One image pixel to one sheet pixel, on whole pixels.
                image.setDevicePixelRatio(1);
                // Each image is centred in its cell with integer division, so an odd leftover
                // rounds down onto whole pixels. An image 52 px wide in a 60 px cell starts 4 px
                // in.
                const QPoint at(kNameWidth + column * cell() + (cell() - image.width()) / 2,
                                top + (cell() - image.height()) / 2);
                painter.drawImage(at, image);
            }
        }
    }

private:
    // 30 px per cell at ratio 1 and 60 px at ratio 2.
    int cell() const { return 30 * m_ratio; }

    int m_ratio;
};

// Fills only the name, colour, current streak and 30-day rate; the other StreakData fields keep
// their defaults.
StreakData streak(const QString& name, HabitColor colour, qint64 current, double rate)
{
    StreakData data;
    data.habitName = name;
    data.habitColor = colour;
    data.currentStreak = current;
    data.completionRate30Days = rate;
    return data;
}

QWidget* streakList()
{
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Four badges, from a long streak down to none, the last with a name too long for one row.
    layout->addWidget(
        new StreakBadgeView(streak(QStringLiteral("Morning run"), HabitColor::green, 12, 0.9333)));
    layout->addWidget(
        new StreakBadgeView(streak(QStringLiteral("Read twenty pages"), HabitColor::blue, 5, 0.7333)));
    layout->addWidget(new StreakBadgeView(streak(QStringLiteral("Meditate"), HabitColor::purple, 2, 0.4)));
    layout->addWidget(
        new StreakBadgeView(streak(QStringLiteral("A habit with a name far too long for one row of the list"),
                                   HabitColor::pink, 0, 0.1)));
    return list;
}

QWidget* momentumRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // One badge per state from allCases; the stretch keeps them packed to the left.
    for (const MomentumState state : MomentumState::allCases()) {
        layout->addWidget(new MomentumBadge(state));
    }
    layout->addStretch(1);
    return row;
}

QWidget* ringRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // Progress at 0, within range and above 1. The larger rings then have both labels, the label
    // alone, and the sublabel alone.
    layout->addWidget(new ProgressRingView(0.0, Theme::kGreen, 66, 7));
    layout->addWidget(new ProgressRingView(0.62, Theme::kGreen, 66, 7));
    layout->addWidget(new ProgressRingView(1.4, Theme::kAmber, 66, 7));
    layout->addWidget(
        new ProgressRingView(0.45, Theme::kGreen, 90, 8, QStringLiteral("1h 25m"), QStringLiteral("of 3h")));
    layout->addWidget(
        new ProgressRingView(0.8, Theme::kGreen, 90, 8, QStringLiteral("12h 45m 30s"), std::nullopt));
    layout->addWidget(
        new ProgressRingView(0.3, Theme::kGreen, 90, 8, std::nullopt, QStringLiteral("sublabel")));
    layout->addStretch(1);
    return row;
}

QWidget* buttonRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new IconButton(QStringLiteral("chart.bar"), QStringLiteral("Analytics")));
    auto* hovered = new IconButton(QStringLiteral("gearshape"), QStringLiteral("Settings"));
    // The enter event is sent synchronously before the button is shown, so the button draws in its
    // hover state with no real pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(hovered, &enter);
    layout->addWidget(hovered);
    // Takes a no-op callback, since the quit button is only drawn.
    layout->addWidget(new QuitButton([] {}));
    layout->addStretch(1);
    return row;
}

QWidget* sectionWith(bool expanded, bool accessory)
{
    // The content builder always yields the same label. The accessory builder stays empty unless
    // accessory is set, which gives the no-accessory state.
    CollapsibleSection::Builder content = [] {
        auto* label = new StyledLabel(QStringLiteral("Section content goes here."), TextStyles::body());
        return label;
    };
    CollapsibleSection::Builder plus;
    if (accessory) {
        plus = [] { return new IconButton(QStringLiteral("plus"), QStringLiteral("Add task")); };
    }
    return new CollapsibleSection(QStringLiteral("Tasks"), expanded, content, plus);
}

QWidget* calendar(std::optional<QDate> selected, bool withData)
{
    // With data, every day whose day of month divides by 3 is marked; without data, the callback
    // stays empty.
    AppFilterCalendarView::DateHasData data;
    if (withData) {
        data = [](const QDate& date) { return date.day() % 3 == 0; };
    }
    // A fixed month and selection keep the rendering the same on any day it runs. Weeks start on
    // Sunday with one-letter headers.
    return new AppFilterCalendarView(selected, QDate(2026, 2, 1), Theme::kGreen, data, Qt::Sunday,
                                     {"S", "M", "T", "W", "T", "F", "S"});
}

QWidget* gate(GalleryFixture& fixture, bool linkShown)
{
    // The view is built before the signal is emitted, so the view exists when the signal fires.
    auto* view = new AuthGateView(&fixture.authManager(), [] {});
    if (linkShown) {
        // Emits the browser-failure signal with a fixed URL, which gives the no-browser state.
        emit fixture.authManager().signInBrowserFailed(QUrl(QStringLiteral(
            "https://lirn.example/auth/desktop?code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM")));
    }
    return view;
}

} // namespace

QList<GalleryEntry> componentsGallery()
{
    // Only the AuthGateView builders use the fixture; every other builder ignores it.
    const QString area = QStringLiteral("components");
    return {
        {area, "Symbols", "sheet-1x", {}, [](GalleryFixture&) { return new SymbolSheet(1); }},
        {area, "Symbols", "sheet-2x", {}, [](GalleryFixture&) { return new SymbolSheet(2); }},
        {area, "ProgressRingView", "states", {}, [](GalleryFixture&) { return ringRow(); }},
        {area, "StreakBadgeView", "list", QSize(300, 0), [](GalleryFixture&) { return streakList(); }},
        {area, "MomentumBadge", "all", {}, [](GalleryFixture&) { return momentumRow(); }},
        {area, "IconButton", "rest-hover-quit", {}, [](GalleryFixture&) { return buttonRow(); }},
        {area, "PanelHeader", "subtitle",
         GallerySizes::column(GallerySizes::sidePanel(SidePanels::addTask).width()),
         [](GalleryFixture&) { return new PanelHeader("Add Task", QString("Tasks · Today"), [] {}); }},
        {area, "PanelHeader", "long",
         GallerySizes::column(GallerySizes::sidePanel(SidePanels::addTask).width()),
         [](GalleryFixture&) {
             return new PanelHeader("A task title long enough to wrap onto a second line",
                                    QString("A subtitle far too long to fit on its single line"), [] {});
         }},
        {area, "CollapsibleSection", "collapsed", GallerySizes::column(GallerySizes::kMainColumnWidth),
         [](GalleryFixture&) { return sectionWith(false, true); }},
        {area, "CollapsibleSection", "expanded", GallerySizes::column(GallerySizes::kMainColumnWidth),
         [](GalleryFixture&) { return sectionWith(true, true); }},
        {area, "CollapsibleSection", "no-accessory", GallerySizes::column(GallerySizes::kMainColumnWidth),
         [](GalleryFixture&) { return sectionWith(true, false); }},
        {area, "AppFilterCalendarView", "today-selected", QSize(260, 0),
         [](GalleryFixture&) { return calendar(QDate(2026, 2, 10), false); }},
        {area, "AppFilterCalendarView", "data", QSize(260, 0),
         [](GalleryFixture&) { return calendar(QDate(2026, 2, 18), true); }},
        {area, "AuthGateView", "signed-out", GallerySizes::mainPanel(),
         [](GalleryFixture& f) { return gate(f, false); }},
        {area, "AuthGateView", "no-browser", GallerySizes::mainPanel(),
         [](GalleryFixture& f) { return gate(f, true); }},
    };
}

} // namespace lirn::test
