/*
 * Assembles the side panel for adding or editing a goal. It holds the goal form in a scroll area,
 * a column for extra buttons, a hidden failure line and a bar with Cancel and the action button.
 * Cancel and dismiss() both call the dismissPanel callback. The action button is enabled only
 * while the form's title is not blank, and that state is rechecked on each inputChanged. Nothing
 * here connects the action button's click.
 */
#include "ui/goals/GoalSheetFrame.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalFormView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

GoalSheetFrame::GoalSheetFrame(const QString& title, const QString& actionText, const GoalFormInput& initial,
                               std::function<void()> dismissPanel, QWidget* parent)
    : SidePanelFrame(title, std::nullopt, dismissPanel, parent)
    , m_dismissPanel(std::move(dismissPanel))
{
    // The content has no parent until setContent takes it.
    auto* content = new QWidget();
    auto* layout = BoxLayouts::column(content, {}, 0);

    m_form = new GoalFormView(initial);
    layout->addWidget(new PlainScrollArea(m_form), 1);

    // Starts empty; addButton fills it.
    m_buttons = BoxLayouts::column(nullptr, {16, 0, 16, 0}, 0);
    layout->addLayout(m_buttons);

    m_failure = new StyledLabel(QString(), TextStyles::plain(11).withColor(Theme::kDangerText), content);
    // Elision is turned off so a long failure message is not cut short.
    m_failure->setElided(false);
    m_failure->setContentsMargins(16, 8, 16, 0);
    m_failure->hide();
    layout->addWidget(m_failure);

    auto* bar = BoxLayouts::row(nullptr, {16, 12, 16, 12}, 10);
    m_cancel = new FilledButton(tr("Cancel"), FilledButton::Look::cancel(), content);
    m_action = new FilledButton(actionText, FilledButton::Look::submit(), content);
    bar->addWidget(m_cancel, 1);
    bar->addWidget(m_action, 1);
    layout->addLayout(bar);
    setContent(content);

    connect(m_cancel, &QAbstractButton::clicked, this, [this] { m_dismissPanel(); });
    connect(m_form, &GoalFormView::inputChanged, this, &GoalSheetFrame::refreshAction);
    // Runs once up front, so a blank initial title starts with the action disabled.
    refreshAction();
}

void GoalSheetFrame::showFailure(const QString& message)
{
    m_failure->setText(message);
    m_failure->show();
}

void GoalSheetFrame::addButton(FilledButton* button)
{
    // Spacing comes before each button, the first one included.
    m_buttons->addSpacing(8);
    m_buttons->addWidget(button);
}

void GoalSheetFrame::refreshAction()
{
    m_action->setEnabled(!m_form->input().isTitleBlank());
}

} // namespace lirn
