#pragma once

#include "model/AdaptiveColor.h"
#include "model/AppTask.h"
#include "model/Goal.h"
#include "ui/components/CheckBox.h"
#include "ui/components/PointerTracker.h"

#include <QDateTime>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lirn {

class CheckOffSequence;

// One task of the tasks section: check box, title of up to two lines, due label, project tag
// (shown while hovered), priority chip, chevron, and a bar in the goal's colour on the leading
// edge. A click on the box of an open task plays the check-off (the row looks completed, fades,
// then hands the change over); on a completed task it hands it over at once. A click anywhere else
// opens the task.
class TaskRowView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal rowOpacity READ rowOpacity WRITE setRowOpacity)

public:
    struct DueLabel
    {
        QString text;
        // Due before now: drawn in red, else in amber.
        bool isPast = false;

        bool operator==(const DueLabel&) const = default;
    };

    // Answers whether the change was stored; a failed one puts the row back to its normal look.
    using OnToggle = std::function<bool()>;

    static constexpr int kVerticalPadding = 10;
    static constexpr int kCheckBoxLeading = CheckBox::kRowLeading;
    static constexpr int kCheckBoxSide = CheckBox::kBoxSide;
    static constexpr int kGoalBarWidth = 4;

    // The label of an open task due at or before three days from now, the days added in local
    // wall-clock time (so a change of daylight-saving time keeps the hour); none otherwise.
    static std::optional<DueLabel> dueLabel(const AppTask& task, const QDateTime& now);
    static QColor dueColor(bool isPast);

    // commitContext owns the delayed hand-over of a check-off (the store), so it still happens when
    // the row is gone by then.
    TaskRowView(const AppTask& task, const std::optional<Goal>& goal, OnToggle onToggle,
                std::function<void()> onTap, QObject* commitContext, QWidget* parent = nullptr);
    ~TaskRowView() override;

    // The task and goal as the store has them now; a running check-off carries on.
    void setTask(const AppTask& task, const std::optional<Goal>& goal);
    const AppTask& task() const { return m_task; }
    const std::optional<Goal>& goal() const { return m_goal; }

    bool looksCompleted() const { return m_task.isCompleted || m_checkAnimating; }
    bool isCheckAnimating() const { return m_checkAnimating; }
    qreal checkProgress() const { return m_checkProgress; }
    qreal rowOpacity() const { return m_rowOpacity; }
    void setRowOpacity(qreal opacity);
    void setHovered(bool hovered) { m_pointer.setHovered(hovered); }

    // Where a click toggles the task: the box with its leading padding.
    QRect checkBoxHitRect() const;
    // The title's lines as shown at the current width (at most two, the last one cut).
    QStringList titleLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where each part of the row goes at one width.
    struct Layout
    {
        QStringList titleLines;
        QRectF title;
        std::optional<DueLabel> due;
        QRectF dueRect;
        QRectF tagRect;
        QRectF chipRect;
        QRectF chevronRect;
        QRectF box;
        int height = 0;
    };

    // Kept until the width, the task, the look or the due label changes: layout asks for it often.
    const Layout& layoutFor(int width) const;
    Layout computeLayout(int width, const std::optional<DueLabel>& due) const;
    void invalidateLayout();
    void handleClick(const QPoint& position);
    void clickCheckBox();
    void setCheckAnimating(bool animating);
    void restoreNormalLook();
    void drawCheckIn();

    AppTask m_task;
    std::optional<Goal> m_goal;
    OnToggle m_onToggle;
    std::function<void()> m_onTap;
    QPointer<QObject> m_commitContext;
    CheckOffSequence* m_sequence;
    PointerTracker m_pointer{this};
    bool m_checkAnimating = false;
    qreal m_checkProgress = 0;
    qreal m_rowOpacity = 1;
    mutable std::optional<Layout> m_layout;
    mutable int m_layoutWidth = -1;
};

} // namespace lirn
