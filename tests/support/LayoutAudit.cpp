#include "support/LayoutAudit.h"

#include "ui/components/AnchoredPopup.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/StyledLabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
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
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
               button && !button->text().isEmpty()) {
        name += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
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

namespace {

bool isLayer(const QWidget* widget, const QStringList& layerClasses)
{
    static const char* const kDragLayers[] = {"lirn::DragLayoutLayer", "lirn::DragPreviewLayer"};
    for (const char* name : kDragLayers) {
        if (widget->inherits(name)) {
            return true;
        }
    }
    for (const QString& name : layerClasses) {
        if (widget->inherits(name.toLatin1().constData())) {
            return true;
        }
    }
    return false;
}

bool holds(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && holds(item->layout(), widget))) {
            return true;
        }
    }
    return false;
}

// A widget placed by hand over what its parent lays out (an outline, a floating button, a
// callout) lies over its siblings on purpose.
bool isPlacedOverLayout(const QWidget* child)
{
    const QLayout* layout = child->parentWidget()->layout();
    return layout && !holds(layout, child);
}

// The children of a widget that a user sees side by side.
QList<const QWidget*> shownChildren(const QWidget* parent, const QStringList& layerClasses)
{
    QList<const QWidget*> shown;
    for (const QObject* object : parent->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child && !child->isWindow() && child->isVisibleTo(parent) && !child->size().isEmpty() &&
            !isLayer(child, layerClasses) && !isPlacedOverLayout(child)) {
            shown.append(child);
        }
    }
    return shown;
}

bool hasEnabledEffect(const QWidget* widget)
{
    const QGraphicsEffect* effect = widget->graphicsEffect();
    return effect != nullptr && effect->isEnabled();
}

// Shown once its window shows: a hidden widget paints nothing.
bool paints(const QWidget* widget)
{
    return widget->isWindow() || widget->isVisibleTo(widget->window());
}

const QWidget* effectAncestor(const QWidget* widget)
{
    for (const QWidget* inner = widget; !inner->isWindow() && inner->parentWidget() != nullptr;
         inner = inner->parentWidget()) {
        const QWidget* parent = inner->parentWidget();
        if (hasEnabledEffect(parent) && paints(parent)) {
            return parent;
        }
    }
    return nullptr;
}

QStringList prefixed(const QString& rule, const QStringList& faults)
{
    QStringList lines;
    for (const QString& fault : faults) {
        lines.append(rule + QStringLiteral(": ") + fault);
    }
    return lines;
}

} // namespace

QStringList overlappingSiblings(const QWidget* root, const QStringList& layerClasses)
{
    QStringList faults;
    QList<const QWidget*> parents{root};
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isWindow() && widget->isVisibleTo(root->window())) {
            parents.append(widget);
        }
    }
    for (const QWidget* parent : std::as_const(parents)) {
        // A scroll area's viewport and bars are its own business, and so is what it pins over
        // its content (a sticky header).
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (qobject_cast<const QAbstractScrollArea*>(parent) || (area && area->viewport() == parent)) {
            continue;
        }
        const QList<const QWidget*> children = shownChildren(parent, layerClasses);
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QRect overlap = children[i]->geometry() & children[j]->geometry();
                if (overlap.width() > kTolerance && overlap.height() > kTolerance) {
                    faults.append(describe(children[i]) + QStringLiteral(" overlaps ") +
                                  describe(children[j]) +
                                  QStringLiteral(" by %1x%2 px").arg(overlap.width()).arg(overlap.height()));
                }
            }
        }
    }
    return faults;
}

QStringList nestedGraphicsEffects(const QWidget* root)
{
    QStringList nested;
    if (root == nullptr) {
        return nested;
    }
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        widgets << child;
    }
    for (const QWidget* widget : std::as_const(widgets)) {
        if (!hasEnabledEffect(widget) || !paints(widget)) {
            continue;
        }
        if (const QWidget* outer = effectAncestor(widget)) {
            nested << describe(widget) + QStringLiteral(" inside ") + describe(outer);
        }
    }
    return nested;
}

namespace {

// Widgets of the window itself (the window included), not of the popups and dialogs it owns.
template<typename T> QList<const T*> ownWidgets(const QWidget* window)
{
    QList<const T*> own;
    if (const auto* self = qobject_cast<const T*>(window)) {
        own.append(self);
    }
    for (const T* widget : window->findChildren<T*>()) {
        if (widget->window() == window && widget->isVisibleTo(window) && !widget->size().isEmpty()) {
            own.append(widget);
        }
    }
    return own;
}

bool isControl(const QWidget* widget)
{
    if (qobject_cast<const QScrollBar*>(widget)) {
        return false;
    }
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

// A parent that shows nothing of its children on purpose (a collapsed section, a reveal at rest).
bool insideCollapsedParent(const QWidget* widget)
{
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->height() <= 0) {
            return true;
        }
        if (parent->isWindow()) {
            break;
        }
    }
    return false;
}

// How far down a scroll area whose viewport this is can still move its content, and how far up.
std::pair<int, int> verticalPlay(const QWidget* viewport)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
    if (!area || area->viewport() != viewport) {
        return {0, 0};
    }
    const QScrollBar* bar = area->verticalScrollBar();
    // Scrolling back to the top moves the content down by the current value; to the end, up.
    return {bar->value() - bar->maximum(), bar->value() - bar->minimum()};
}

// By how many rows the widget stays cut whatever its scroll areas scroll to (0 or less: none).
// Each scroll area it lies in lets it move against the parents from its viewport up; the parents
// inside the same content move with it.
int rowsCutWhenScrolledTo(const QWidget* widget)
{
    const QRect rect = globalRect(widget);
    int lowest = 0;
    int highest = 0;
    int least = 0;
    int most = 0;
    int cut = 0;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto [down, up] = verticalPlay(parent); down != 0 || up != 0) {
            cut = std::max(cut, least - most);
            lowest += down;
            highest += up;
            least = lowest;
            most = highest;
        }
        const QRect band = globalRect(parent);
        least = std::max(least, band.top() - rect.top());
        most = std::min(most, band.bottom() - rect.bottom());
        if (parent->isWindow()) {
            break;
        }
    }
    return std::max(cut, least - most);
}

bool within(int value, int target, int tolerance)
{
    return std::abs(value - target) <= tolerance;
}

} // namespace

QStringList scrollAreasHidingOverflow(const QWidget* window)
{
    QStringList faults;
    for (const QAbstractScrollArea* area : ownWidgets<QAbstractScrollArea>(window)) {
        const QScrollBar* own = area->verticalScrollBar();
        if (own->maximum() <= own->minimum()) {
            continue;
        }
        const QString overflow = QStringLiteral(" overflows by %1 px").arg(own->maximum() - own->minimum());
        const OverlayScrollBar* kit = OverlayScrollBar::of(area);
        if (own->isVisibleTo(window)) {
            faults.append(describe(area) + overflow + QStringLiteral(" and shows the stock scroll bar"));
        } else if (!kit || kit->height() <= 0 || !area->rect().contains(kit->geometry())) {
            faults.append(describe(area) + overflow + QStringLiteral(" and shows no scroll bar"));
        }
    }
    return faults;
}

QStringList controlsCutWhenScrolledTo(const QWidget* window)
{
    QStringList faults;
    for (const QWidget* widget : ownWidgets<QWidget>(window)) {
        if (widget == window || !isControl(widget) || insideCollapsedParent(widget)) {
            continue;
        }
        const int cut = rowsCutWhenScrolledTo(widget);
        if (cut > kTolerance) {
            faults.append(
                describe(widget) +
                QStringLiteral(" is %1 px short of showing whole however it is scrolled (%2 px tall)")
                    .arg(cut)
                    .arg(widget->height()));
        }
    }
    return faults;
}

QStringList popupsAwayFromAnchors(const QWidget* window)
{
    // The gap a popup keeps from its anchor, its arrow included.
    constexpr int kMostGap = 12;
    constexpr int kAlignment = 3;
    QList<const AnchoredPopup*> popups = window->findChildren<const AnchoredPopup*>();
    if (const auto* self = qobject_cast<const AnchoredPopup*>(window)) {
        popups.prepend(self);
    }
    QStringList faults;
    for (const AnchoredPopup* popup : std::as_const(popups)) {
        const QWidget* anchor = popup->anchor();
        // A popup hung from a control not on screen (a picture's stand-in) has nothing to stand by.
        if (!anchor || !anchor->isVisible() || !popup->isVisible() || popup->size().isEmpty()) {
            continue;
        }
        const QRect rect = globalRect(popup);
        const QRect button = globalRect(anchor);
        const QScreen* screen = popup->isWindow() ? popup->screen() : nullptr;
        const QRect bound = screen ? screen->availableGeometry() : globalRect(popup->window());
        if (!bound.contains(rect)) {
            faults.append(describe(popup) +
                          QStringLiteral(" reaches outside its %1")
                              .arg(screen ? QStringLiteral("screen") : QStringLiteral("window")));
        }
        const int gap = std::max(rect.top() - button.bottom(), button.top() - rect.bottom()) - 1;
        if (rect.intersects(button)) {
            faults.append(describe(popup) + QStringLiteral(" covers its anchor ") + describe(anchor));
        } else if (gap > kMostGap) {
            faults.append(describe(popup) + QStringLiteral(" stands %1 px off its anchor").arg(gap));
        }
        const bool linedUp = within(rect.left(), button.left(), kAlignment) ||
                             within(rect.right(), button.right(), kAlignment) ||
                             within(rect.center().x(), button.center().x(), kAlignment);
        const bool heldByEdge =
            within(rect.left(), bound.left(), kAlignment) || within(rect.right(), bound.right(), kAlignment);
        if (!linedUp && !heldByEdge) {
            faults.append(describe(popup) +
                          QStringLiteral(" starts %1 px from its anchor's leading edge, neither lined up "
                                         "with it nor centred on it")
                              .arg(rect.left() - button.left()));
        }
    }
    return faults;
}

QStringList auditWindow(const QWidget* window, const QStringList& warnings)
{
    QStringList faults;
    faults << prefixed(QStringLiteral("past the window's edge"), widgetsPastWindowEdge(window));
    faults << prefixed(QStringLiteral("cut label"), labelsCutWithoutEllipsis(window));
    faults << prefixed(QStringLiteral("overlapping siblings"), overlappingSiblings(window));
    faults << prefixed(QStringLiteral("effect inside an effect"), nestedGraphicsEffects(window));
    faults << prefixed(QStringLiteral("hidden overflow"), scrollAreasHidingOverflow(window));
    faults << prefixed(QStringLiteral("control cut"), controlsCutWhenScrolledTo(window));
    faults << prefixed(QStringLiteral("popup placement"), popupsAwayFromAnchors(window));
    faults << prefixed(QStringLiteral("Qt warning"), warnings);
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
