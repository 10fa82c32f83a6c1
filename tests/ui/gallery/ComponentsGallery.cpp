#include "GalleryFixture.h"
#include "GalleryRegistry.h"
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

// Every symbol at 12 and 24 px with its name.
class SymbolSheet : public QWidget
{
public:
    static constexpr int kColumns = 6;
    static constexpr int kCellWidth = 140;
    static constexpr int kCellHeight = 40;

    SymbolSheet() { setFixedSize(kColumns * kCellWidth, rows() * kCellHeight); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QStringList names = Symbols::names();
        painter.setFont(TextStyles::plain(9).font());
        for (int i = 0; i < names.size(); ++i) {
            const QRectF cell((i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight, kCellWidth,
                              kCellHeight);
            const QColor ink = Theme::resolve(Theme::kPrimaryText);
            Symbols::paint(painter, QRectF(cell.left() + 4, cell.top() + 6, 12, 12), names[i], 12, ink);
            Symbols::paint(painter, QRectF(cell.left() + 22, cell.top() + 2, 24, 24), names[i], 24,
                           Theme::resolve(Theme::kGreen));
            painter.setPen(Theme::resolve(Theme::kSecondaryText));
            painter.drawText(cell.adjusted(4, 28, -2, 0), Qt::AlignLeft | Qt::AlignTop, names[i]);
        }
    }

private:
    static int rows() { return int((Symbols::names().size() + kColumns - 1) / kColumns); }
};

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
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(hovered, &enter);
    layout->addWidget(hovered);
    layout->addWidget(new QuitButton([] {}));
    layout->addStretch(1);
    return row;
}

QWidget* sectionWith(bool expanded, bool accessory)
{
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
    AppFilterCalendarView::DateHasData data;
    if (withData) {
        data = [](const QDate& date) { return date.day() % 3 == 0; };
    }
    return new AppFilterCalendarView(selected, QDate(2026, 2, 1), Theme::kGreen, data, Qt::Sunday,
                                     {"S", "M", "T", "W", "T", "F", "S"});
}

QWidget* gate(GalleryFixture& fixture, bool linkShown)
{
    auto* view = new AuthGateView(&fixture.authManager(), [] {});
    if (linkShown) {
        emit fixture.authManager().signInBrowserFailed(QUrl(QStringLiteral(
            "https://lirn.example/auth/desktop?code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM")));
    }
    return view;
}

} // namespace

QList<GalleryEntry> componentsGallery()
{
    const QString area = QStringLiteral("components");
    return {
        {area, "Symbols", "sheet", {}, [](GalleryFixture&) { return new SymbolSheet; }},
        {area, "ProgressRingView", "states", {}, [](GalleryFixture&) { return ringRow(); }},
        {area, "StreakBadgeView", "list", QSize(300, 0), [](GalleryFixture&) { return streakList(); }},
        {area, "MomentumBadge", "all", {}, [](GalleryFixture&) { return momentumRow(); }},
        {area, "IconButton", "rest-hover-quit", {}, [](GalleryFixture&) { return buttonRow(); }},
        {area, "PanelHeader", "subtitle", QSize(320, 0),
         [](GalleryFixture&) { return new PanelHeader("Add Task", QString("Tasks · Today"), [] {}); }},
        {area, "PanelHeader", "long", QSize(260, 0),
         [](GalleryFixture&) {
             return new PanelHeader("A task title long enough to wrap onto a second line",
                                    QString("A subtitle far too long to fit on its single line"), [] {});
         }},
        {area, "CollapsibleSection", "collapsed", QSize(320, 0),
         [](GalleryFixture&) { return sectionWith(false, true); }},
        {area, "CollapsibleSection", "expanded", QSize(320, 0),
         [](GalleryFixture&) { return sectionWith(true, true); }},
        {area, "CollapsibleSection", "no-accessory", QSize(320, 0),
         [](GalleryFixture&) { return sectionWith(true, false); }},
        {area, "AppFilterCalendarView", "today-selected", QSize(260, 0),
         [](GalleryFixture&) { return calendar(QDate(2026, 2, 10), false); }},
        {area, "AppFilterCalendarView", "data", QSize(260, 0),
         [](GalleryFixture&) { return calendar(QDate(2026, 2, 18), true); }},
        {area, "AuthGateView", "signed-out", QSize(360, 560),
         [](GalleryFixture& f) { return gate(f, false); }},
        {area, "AuthGateView", "no-browser", QSize(360, 560),
         [](GalleryFixture& f) { return gate(f, true); }},
    };
}

} // namespace lirn::test
