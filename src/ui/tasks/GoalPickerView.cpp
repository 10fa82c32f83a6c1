/*
 * Builds the goal popup inside an AnchoredPopup as a fixed-width, scrolling column of clickable
 * rows separated by dividers. Each row holds its goal id, or none for "No Goal". A click passes
 * that value to the caller's choose callback and then closes the popup. The constructor records
 * which row index is checked and how many dividers it added, so callers can inspect them.
 */
#include "ui/tasks/GoalPickerView.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/HexColor.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/Separator.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kGoalPickerViewPaddingX = 12;
constexpr int kGoalPickerViewPaddingY = 9;
constexpr int kGoalPickerViewSpacing = 10;
constexpr qreal kCircleSide = 10;
constexpr qreal kCheckSize = 11;
constexpr int kOuterPadding = 4;

// One row: a ring ("No Goal") or the goal's dot, the text, and the checkmark when chosen.
class GoalPickerRow : public QAbstractButton
{
public:
    GoalPickerRow(const QString& text, std::optional<QString> color, bool chosen, QWidget* parent)
        : QAbstractButton(parent)
        , m_color(std::move(color))
        , m_chosen(chosen)
    {
        setText(text);
        setAccessibleName(text);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        return QSize(GoalPickerView::kWidth, QFontMetrics(font()).height() + 2 * kGoalPickerViewPaddingY);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal middle = height() / 2.0;
        const QRectF circle(kGoalPickerViewPaddingX, middle - kCircleSide / 2, kCircleSide, kCircleSide);
        if (m_color) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colorFromHex(*m_color));
            painter.drawEllipse(circle);
        } else {
            painter.setPen(QPen(Theme::resolve(Theme::kMutedText), 1));
            painter.setBrush(Qt::NoBrush);
            // Inset by half the pen width so that the 1-pixel ring stays inside the 10-pixel
            // circle.
            painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        qreal right = width() - kGoalPickerViewPaddingX;
        if (m_chosen) {
            Symbols::paint(
                painter, QRectF(right - kCheckSize, middle - kCheckSize / 2, kCheckSize, kCheckSize),
                QStringLiteral("checkmark"), kCheckSize, Theme::resolve(Theme::kGreen), QFont::DemiBold);
            // A checked row gives up the checkmark's width and the gap after it to make room, so
            // the text area shrinks.
            right -= kCheckSize + kGoalPickerViewSpacing;
        }
        painter.setFont(font());
        // Goal rows use the primary text colour; the "No Goal" row, which has no colour, is drawn
        // greyer.
        painter.setPen(Theme::resolve(m_color ? Theme::kPrimaryText : Theme::kSecondaryText));
        const QRectF textRect(circle.right() + kGoalPickerViewSpacing, 0,
                              std::max(right - circle.right() - kGoalPickerViewSpacing, 0.0), height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(textRect.width())));
    }

private:
    QFont font() const { return TextStyles::plain(13).font(); }

    std::optional<QString> m_color;
    bool m_chosen;
};

} // namespace

GoalPickerView::GoalPickerView(const std::optional<QUuid>& selectedGoalId, const QList<Goal>& goals,
                               std::function<void(const std::optional<QUuid>&)> choose, QWidget* parent)
    : AnchoredPopup(parent)
{
    auto* content = new QWidget;
    auto* list = BoxLayouts::column(content, {}, 0);

    const auto addRow = [&](const QString& text, const std::optional<QString>& color,
                            const std::optional<QUuid>& value) {
        // Optional equality: with no goal selected, the "No Goal" row, whose value is empty, is
        // the checked one; an id not in the list checks no row.
        const bool chosen = selectedGoalId == value;
        if (chosen) {
            // The index is taken before the row is appended, so it is the row's position in
            // m_rows.
            m_checked = int(m_rows.size());
        }
        auto* row = new GoalPickerRow(text, color, chosen, content);
        // choose is captured by value so it outlives the constructor; value is this row's id.
        connect(row, &QAbstractButton::clicked, this, [this, choose, value] {
            choose(value);
            close();
        });
        m_rows << row;
        list->addWidget(row);
    };
    const auto addDivider = [&] {
        list->addWidget(new Separator(content));
        ++m_dividers;
    };

    addRow(tr("No Goal"), std::nullopt, std::nullopt);
    if (!goals.isEmpty()) {
        addDivider();
    }
    for (const Goal& goal : goals) {
        addRow(goal.title, goal.color, goal.id);
        // A divider follows each goal whose id differs from the last goal's, so none comes after
        // the final row; for example, 3 goals give 4 rows and 3 dividers.
        if (goal.id != goals.last().id) {
            addDivider();
        }
    }

    auto* scroll = new PlainScrollArea(content, this);
    // The content is sized first so its hint is final before the scroll area's height is fixed;
    // that height is capped at 320, and anything beyond it scrolls.
    content->adjustSize();
    scroll->setFixedSize(kWidth, std::min(content->sizeHint().height(), kMaxHeight));

    BoxLayouts::column(this, {0, kOuterPadding, 0, kOuterPadding}, 0)->addWidget(scroll);
}

std::optional<int> GoalPickerView::checkedRow() const
{
    return m_checked;
}

void GoalPickerView::showBelow(const QWidget* anchor)
{
    // Sized before placing so that showBeside works from the popup's real size.
    adjustSize();
    showBeside(anchor, Alignment::leading);
}

} // namespace lirn
