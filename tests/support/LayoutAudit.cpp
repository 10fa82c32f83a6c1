#include "support/LayoutAudit.h"

#include "ui/components/StyledLabel.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace lirn::test::LayoutAudit {

namespace {

// Text and clipping are measured to the pixel; a pixel of rounding is not a fault.
constexpr int kTolerance = 1;

QString labelText(const QLabel* label)
{
    if (const auto* styled = qobject_cast<const StyledLabel*>(label)) {
        return styled->shownText();
    }
    return label->text();
}

// The scroll area whose viewport holds a widget, if any.
const QAbstractScrollArea* enclosingScrollArea(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            area && area->viewport() == parent) {
            return area;
        }
    }
    return nullptr;
}

// A strip of a fixed height that never scrolls down is a row meant to scroll sideways (chips,
// a year grid), and so is a scroll area that keeps its content's own size; any other one fits
// its content to its width and must never need to scroll sideways.
bool scrollsSidewaysByDesign(const QAbstractScrollArea* area)
{
    const auto* scroll = qobject_cast<const QScrollArea*>(area);
    const bool strip =
        area->minimumHeight() == area->maximumHeight() && area->verticalScrollBar()->maximum() == 0;
    return !scroll || !scroll->widgetResizable() || strip;
}

int widestLine(const QLabel* label, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    }
    return widest;
}

// Where a one-line text lies inside its label, horizontally, in the label's coordinates.
QRect textSpan(const QLabel* label, int width)
{
    const QRect contents = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int left = contents.left();
    if (alignment & Qt::AlignRight) {
        left = contents.right() + 1 - width;
    } else if (alignment & Qt::AlignHCenter) {
        left = contents.left() + (contents.width() - width) / 2;
    }
    return QRect(left, contents.top(), width, std::max(1, contents.height()));
}

// The columns of a widget that its parents up to its window leave visible, in its coordinates.
std::pair<int, int> visibleColumns(const QWidget* widget)
{
    const int origin = widget->mapToGlobal(QPoint(0, 0)).x();
    int left = origin;
    int right = origin + widget->width() - 1;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        // A row meant to scroll sideways shows the rest when scrolled.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent);
        const auto* outer = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if ((area && scrollsSidewaysByDesign(area)) ||
            (outer && outer->viewport() == parent && scrollsSidewaysByDesign(outer))) {
            continue;
        }
        const int parentLeft = parent->mapToGlobal(QPoint(0, 0)).x();
        left = std::max(left, parentLeft);
        right = std::min(right, parentLeft + parent->width() - 1);
        if (parent->isWindow()) {
            break;
        }
    }
    return {left - origin, right - origin};
}

} // namespace

QString describe(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        name += QLatin1Char('#') + widget->objectName();
    }
    if (!widget->accessibleName().isEmpty()) {
        name += QStringLiteral(" \"") + widget->accessibleName() + QLatin1Char('"');
    } else if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
        name += QStringLiteral(" \"") + labelText(label) + QLatin1Char('"');
    }
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (QString(parent->metaObject()->className()).startsWith(QLatin1String("lirn::"))) {
            name += QStringLiteral(" in ") + QString::fromLatin1(parent->metaObject()->className());
            break;
        }
    }
    if (const QWidget* window = widget->window()) {
        name += QStringLiteral(" [") + window->windowTitle() + QLatin1Char(']');
    }
    return name;
}

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QRect visibleGlobalRect(const QWidget* widget)
{
    QRect visible = globalRect(widget);
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        visible &= globalRect(parent);
        if (parent->isWindow()) {
            break;
        }
    }
    return visible;
}

QStringList widgetsPastWindowEdge(const QWidget* window)
{
    QStringList faults;
    const QRect windowRect = globalRect(window);
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(window) || widget->size().isEmpty()) {
            continue;
        }
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
            area && !scrollsSidewaysByDesign(area) && area->horizontalScrollBar()->maximum() > 0) {
            faults.append(
                describe(widget) +
                QStringLiteral(" scrolls sideways by %1 px").arg(area->horizontalScrollBar()->maximum()));
        }
        const QAbstractScrollArea* area = enclosingScrollArea(widget, window);
        if (area && scrollsSidewaysByDesign(area)) {
            continue;
        }
        const QRect rect = globalRect(widget);
        // Scrolled-out content lies below the window; only the columns matter there.
        QRect bound = windowRect;
        if (area) {
            const QRect viewport = globalRect(area->viewport());
            bound.setLeft(std::max(bound.left(), viewport.left()));
            bound.setRight(std::min(bound.right(), viewport.right()));
        }
        const int pastRight = rect.right() - bound.right();
        const int pastBottom = area ? 0 : rect.bottom() - bound.bottom();
        if (pastRight > kTolerance || pastBottom > kTolerance) {
            faults.append(
                describe(widget) +
                QStringLiteral(" reaches %1 px past the right, %2 px past the bottom of %3 (x %4 to %5)")
                    .arg(std::max(0, pastRight))
                    .arg(std::max(0, pastBottom))
                    .arg(area ? QStringLiteral("its scroll area") : QStringLiteral("its window"))
                    .arg(bound.left())
                    .arg(bound.right()));
        }
    }
    return faults;
}

QStringList labelsCutWithoutEllipsis(const QWidget* root)
{
    QStringList faults;
    QList<QLabel*> labels = root->findChildren<QLabel*>();
    if (auto* self = qobject_cast<QLabel*>(const_cast<QWidget*>(root))) {
        labels.prepend(self);
    }
    for (const QLabel* label : std::as_const(labels)) {
        const QString text = labelText(label);
        if (!label->isVisibleTo(root->window()) || text.isEmpty() || label->size().isEmpty()) {
            continue;
        }
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            continue;
        }
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height() + kTolerance) {
                faults.append(describe(label) +
                              QStringLiteral(" wraps to %1 px in %2 px").arg(needed).arg(label->height()));
            }
            continue;
        }
        const int width = widestLine(label, text);
        const QRect span = textSpan(label, width);
        const QRect contents = label->contentsRect();
        // Only sideways clipping cuts a line: scrolling down hides whole lines.
        const auto [shownLeft, shownRight] = visibleColumns(label);
        const QRect visible(shownLeft, 0, shownRight - shownLeft + 1, 1);
        const int cutLeft = std::max(contents.left() - span.left(), visible.left() - span.left());
        const int cutRight = std::max(span.right() - contents.right(), span.right() - visible.right());
        if (cutLeft > kTolerance || cutRight > kTolerance) {
            faults.append(
                describe(label) +
                QStringLiteral(" needs %1 px, cut by %2 px").arg(width).arg(std::max(cutLeft, cutRight)));
        }
    }
    return faults;
}

QStringList rowsOverlappingOrCut(const QList<QWidget*>& rows, const QWidget* card)
{
    QStringList faults;
    const QRect cardRect = globalRect(card);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QRect row = globalRect(rows[i]);
        if (!cardRect.contains(row)) {
            faults.append(describe(rows[i]) +
                          QStringLiteral(" at %1,%2 %3x%4 is cut by its card at %5,%6 %7x%8")
                              .arg(row.x())
                              .arg(row.y())
                              .arg(row.width())
                              .arg(row.height())
                              .arg(cardRect.x())
                              .arg(cardRect.y())
                              .arg(cardRect.width())
                              .arg(cardRect.height()));
        }
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            if (row.intersects(globalRect(rows[j]))) {
                faults.append(describe(rows[i]) + QStringLiteral(" overlaps ") + describe(rows[j]));
            }
        }
    }
    return faults;
}

bool drawsSomething(const QImage& region)
{
    if (region.isNull()) {
        return false;
    }
    const QImage image = region.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            ++counts[line[x]];
        }
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    constexpr int kClearDifference = 24;
    const auto differs = [&](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(background)) > kClearDifference ||
               std::abs(qGreen(pixel) - qGreen(background)) > kClearDifference ||
               std::abs(qBlue(pixel) - qBlue(background)) > kClearDifference;
    };
    int drawn = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (differs(it.key())) {
            drawn += it.value();
        }
    }
    const int needed = std::max(10, int(image.width()) * int(image.height()) / 200);
    return drawn >= needed;
}

} // namespace lirn::test::LayoutAudit
