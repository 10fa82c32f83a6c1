/*
 * Shows one centred, muted line for an empty task list: a symbol and a text. contentFor picks both
 * from whether a date filter is on and whether completed tasks are shown. setState swaps the
 * content, pins the widget's height to its hint and repaints.
 */
#include "ui/tasks/EmptyTasksView.h"

#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr int kVerticalPadding = 20;
constexpr int kSpacing = 6;
// The same size serves the symbol square and the text style, so both sit on one line.
constexpr qreal kSize = 11;

QFont textFont()
{
    return TextStyles::plain(kSize).font();
}

} // namespace

EmptyTasksView::Content EmptyTasksView::contentFor(bool hasDateFilter, bool showCompleted)
{
    if (hasDateFilter) {
        return {QStringLiteral("calendar"), showCompleted ? QStringLiteral("No completed tasks for this date")
                                                          : QStringLiteral("No tasks for this date")};
    }
    return showCompleted ? Content{QStringLiteral("checkmark.circle"), QStringLiteral("No completed tasks")}
                         : Content{QStringLiteral("tray"), QStringLiteral("No tasks - add one above")};
}

EmptyTasksView::EmptyTasksView(bool hasDateFilter, bool showCompleted, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setState(hasDateFilter, showCompleted);
    Theme::repaintOnAppearanceChange(this);
}

void EmptyTasksView::setState(bool hasDateFilter, bool showCompleted)
{
    m_content = contentFor(hasDateFilter, showCompleted);
    setAccessibleName(m_content.text);
    setFixedHeight(sizeHint().height());
    update();
}

QSize EmptyTasksView::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    return QSize(int(kSize) + kSpacing + metrics.horizontalAdvance(m_content.text),
                 std::max(metrics.height(), int(kSize)) + 2 * kVerticalPadding);
}

void EmptyTasksView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = textFont();
    const QFontMetricsF metrics(font);
    const QColor color = Theme::resolve(Theme::kMutedText);
    // The text width is capped at what is left beside the symbol, so a narrow widget elides the
    // text instead of overflowing.
    const qreal textWidth = std::min(metrics.horizontalAdvance(m_content.text), width() - kSize - kSpacing);
    // Centres symbol, gap and text as one group: a width of 300 and a text of 100 give a group of
    // 117 and a left edge of 91.5.
    const qreal left = (width() - (kSize + kSpacing + textWidth)) / 2;
    Symbols::paint(painter, QRectF(left, (height() - kSize) / 2, kSize, kSize), m_content.symbol, kSize,
                   color);
    painter.setFont(font);
    painter.setPen(color);
    const QRectF textRect(left + kSize + kSpacing, 0, textWidth, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(m_content.text, Qt::ElideRight, textRect.width()));
}

} // namespace lirn
