#include "ui/dashboard/HeaderView.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/DayChangeMonitor.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/IconButton.h"
#include "ui/components/QuitButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

namespace {

// A header icon button running its action.
IconButton* headerIconButton(const QString& symbol, const QString& toolTip, std::function<void()> action,
                             QWidget* parent)
{
    auto* button = new IconButton(symbol, toolTip, parent);
    QObject::connect(button, &QAbstractButton::clicked, button, std::move(action));
    return button;
}

} // namespace

HeaderView::HeaderView(const ViewContext& context, Actions actions, QWidget* parent)
    : QWidget(parent)
{
    auto* title = new StyledLabel(tr("Lirn"), TextStyles::title3().withWeight(QFont::DemiBold), this);
    m_date = new StyledLabel(todayText(), TextStyles::plain(12).withColor(Theme::kMutedText), this);
    auto* texts = BoxLayouts::column(nullptr, {}, 2);
    texts->addWidget(title);
    texts->addWidget(m_date);

    m_buttons = new QWidget(this);
    auto* buttons = BoxLayouts::row(m_buttons, {}, 4);
    m_analytics =
        headerIconButton(QStringLiteral("chart.bar"), tr("Analytics"), actions.onAnalytics, m_buttons);
    m_settings = headerIconButton(QStringLiteral("gearshape"), tr("Settings"), actions.onSettings, m_buttons);
    // The quit button's own look and action: ending the app through the shell's shutdown.
    m_quit = new QuitButton(actions.onQuit, m_buttons);
    buttons->addWidget(m_analytics);
    buttons->addWidget(m_settings);
    buttons->addWidget(m_quit);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->addLayout(texts, 1);
    row->addWidget(m_buttons, 0, Qt::AlignVCenter);

    if (context.dayChange) {
        connect(context.dayChange, &DayChangeMonitor::dayChanged, this, &HeaderView::refreshDate);
    }
}

QString HeaderView::dateText() const
{
    return m_date->fullText();
}

QString HeaderView::todayText()
{
    return DateText::weekdayMonthDay(DayCalendar::localDay(Clock::now()));
}

void HeaderView::showEvent(QShowEvent* event)
{
    refreshDate();
    QWidget::showEvent(event);
}

void HeaderView::refreshDate()
{
    m_date->setText(todayText());
}

} // namespace lirn
