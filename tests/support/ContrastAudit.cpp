#include "support/ContrastAudit.h"

#include "model/Appearance.h"
#include "support/LayoutAudit.h"
#include "support/TextRecorder.h"
#include "ui/components/PaintedMarks.h"
#include "ui/components/Theme.h"

#include <QAbstractButton>
#include <QHash>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <optional>

namespace lirn::test::ContrastAudit {

namespace {

// Below this opacity a text is fading in or out, not meant to be read.
constexpr double kShownOpacity = 0.1;
// How far round a mark the colour it stands on is read: two pixels, close enough to miss the next
// day of a calendar.
constexpr int kRingWidth = 2;
// Two looks closer than this in every channel of the label and of its background look the same.
constexpr int kAlike = 16;

// A colour, at its opacity, laid over an opaque one.
QColor over(const QColor& top, const QColor& below)
{
    return Theme::blend(below, QColor(top.rgb()), top.alphaF());
}

// The colour most pixels of the image have inside the area, leaving out the hole.
QColor mostCommonColor(const QImage& image, const QRect& area, const QRect& hole = QRect())
{
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!hole.contains(x, y)) {
                ++counts[image.pixel(x, y)];
            }
        }
    }
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor::fromRgba(most.key());
}

QString appearanceName()
{
    return currentAppearance() == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

// One fault: who, where, what, both colours and the ratio against its limit.
QString fault(const QWidget* widget, const Shot& shot, const QString& what, const QColor& foreground,
              const QColor& background, double limit)
{
    return QStringLiteral("%1 [%2, %3] %4: %5 on %6 is %7:1, under %8:1")
        .arg(widget ? LayoutAudit::describe(widget) : QStringLiteral("(gone)"), shot.state, appearanceName(),
             what, foreground.name(), background.name())
        .arg(Theme::contrastRatio(foreground, background), 0, 'f', 2)
        .arg(limit);
}

QRect inImage(const QRect& rect, const Shot& shot)
{
    const qreal ratio = shot.image.devicePixelRatio();
    const QRectF placed = QRectF(rect.translated(shot.origin));
    return QRectF(placed.topLeft() * ratio, placed.size() * ratio).toAlignedRect();
}

double limitFor(const DrawnText& text)
{
    if (text.widget && !text.widget->isEnabled()) {
        return kDisabledText;
    }
    const bool large =
        text.pixelSize >= kLargePixelSize || (text.pixelSize >= kLargeBoldPixelSize && text.bold);
    return large ? kLargeText : kText;
}

QList<DrawnText> textsOf(QWidget* widget)
{
    TextRecorder recorder(widget->size());
    widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    return recorder.texts();
}

bool readable(const DrawnText& text, const QRect& area)
{
    return text.color.alphaF() >= kShownOpacity && area.width() >= 2 && area.height() >= 3;
}

QStringList textFaults(const QList<DrawnText>& texts, QWidget* window, const Shot& shot)
{
    QStringList faults;
    for (const DrawnText& text : texts) {
        const QRect area = text.rect.toAlignedRect() & window->rect();
        if (!readable(text, area) || shot.covered.intersects(area)) {
            continue;
        }
        const QColor background = mostCommonColor(shot.image, inImage(area, shot));
        const QColor foreground = over(text.color, background);
        const double limit = limitFor(text);
        if (background.isValid() && Theme::contrastRatio(foreground, background) < limit) {
            faults.append(fault(text.widget, shot, QLatin1Char('"') + text.text + QLatin1Char('"'),
                                foreground, background, limit));
        }
    }
    return faults;
}

// A mark thinner than a pixel is painted at that share of its colour.
QColor shownColor(const PaintedMarks::Mark& mark)
{
    const qreal thinnest = std::min(mark.rect.width(), mark.rect.height());
    QColor color = mark.color;
    if (thinnest > 0 && thinnest < 1) {
        color.setAlphaF(float(color.alphaF() * thinnest));
    }
    return color;
}

QStringList markFaults(const QList<PaintedMarks::Mark>& marks, QWidget* window, const Shot& shot)
{
    QStringList faults;
    for (const PaintedMarks::Mark& mark : marks) {
        const QWidget* view = mark.view;
        if (!view || view->window() != window || !view->isVisible() ||
            !view->visibleRegion().intersects(mark.rect.toAlignedRect())) {
            continue;
        }
        const QRect area = mark.rect.toAlignedRect().translated(view->mapTo(window, QPoint(0, 0)));
        if (shot.covered.intersects(area)) {
            continue;
        }
        const QColor background = mostCommonColor(
            shot.image, inImage(area.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth), shot),
            inImage(area, shot));
        const QColor foreground = over(shownColor(mark), background);
        if (background.isValid() && Theme::contrastRatio(foreground, background) < kMark) {
            faults.append(fault(view, shot, mark.what, foreground, background, kMark));
        }
    }
    return faults;
}

struct Look
{
    QString text;
    QColor label;
    QColor background;
};

// A widget's label, the first text it draws, and what it stands on, drawn by itself.
std::optional<Look> lookOf(QWidget* widget)
{
    const QList<DrawnText> texts = textsOf(widget);
    if (texts.isEmpty()) {
        return std::nullopt;
    }
    const QImage image = widget->grab().toImage();
    const QRect area = QRectF(texts.first().rect.topLeft() * image.devicePixelRatio(),
                              texts.first().rect.size() * image.devicePixelRatio())
                           .toAlignedRect();
    const QColor background = mostCommonColor(image, area);
    return Look{texts.first().text, over(texts.first().color, background), background};
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < kAlike && std::abs(a.green() - b.green()) < kAlike &&
           std::abs(a.blue() - b.blue()) < kAlike;
}

// Disabled on purpose in a look of their own, which tells why: a running session's row, green and
// counting, cannot be opened until the session ends.
const char* const kDisabledByOwnLook[] = {"lirn::FocusSessionRowView"};

bool checksDisabledLook(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && !button->text().isEmpty() &&
           std::none_of(std::begin(kDisabledByOwnLook), std::end(kDisabledByOwnLook),
                        [&](const char* name) { return widget->inherits(name); });
}

// Labelled buttons disabled themselves (not through a parent) that look as they do enabled.
QStringList disabledLookingLive(QWidget* window, const Shot& shot)
{
    QStringList faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisible() || widget->isEnabled() ||
            !widget->parentWidget()->isEnabled() || !checksDisabledLook(widget)) {
            continue;
        }
        const std::optional<Look> disabled = lookOf(widget);
        widget->setEnabled(true);
        const std::optional<Look> enabled = lookOf(widget);
        widget->setEnabled(false);
        if (disabled && enabled && near(disabled->label, enabled->label) &&
            near(disabled->background, enabled->background)) {
            faults.append(QStringLiteral("%1 [%2, %3] \"%4\" disabled looks as it does enabled: %5 on %6")
                              .arg(LayoutAudit::describe(widget), shot.state, appearanceName(),
                                   disabled->text, disabled->label.name(), disabled->background.name()));
        }
    }
    return faults;
}

} // namespace

QStringList auditWindow(QWidget* window, const Shot& shot)
{
    QList<DrawnText> texts;
    QList<PaintedMarks::Mark> marks;
    {
        const PaintedMarks::Recorder recorder;
        texts = textsOf(window);
        marks = recorder.marks();
    }
    return textFaults(texts, window, shot) + markFaults(marks, window, shot) +
           disabledLookingLive(window, shot);
}

} // namespace lirn::test::ContrastAudit
