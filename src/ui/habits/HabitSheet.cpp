/*
 * Frames a HabitFormView with a failure line, an optional divider, and Cancel and submit buttons,
 * and sends clicks and form keys to dismiss and submit. formChanged drives updateSubmit, so the
 * submit button is enabled only while the form's trimmed name is not empty. submit hands the
 * current form to write only in that state.
 */
#include "ui/habits/HabitSheet.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/FormKeys.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace lirn {

HabitSheet::HabitSheet(const Look& look, const HabitForm& initial, std::function<void()> dismissPanel,
                       QWidget* parent)
    : SidePanelFrame(look.title, std::nullopt, dismissPanel, parent)
    , m_dismissPanel(std::move(dismissPanel))
{
    auto* content = new QWidget(this);
    auto* layout = BoxLayouts::column(content, {}, 0);

    m_form = new HabitFormView(look.kind, initial);
    layout->addWidget(new PlainScrollArea(m_form, content), 1);

    // The label stays hidden until showFailure, and each new submit hides it again.
    m_failure = new StyledLabel(QString(), TextStyles::caption().withColor(Theme::kDangerText), content);
    m_failure->setElided(false);
    m_failure->setContentsMargins(16, 6, 16, 0);
    m_failure->hide();
    layout->addWidget(m_failure);

    if (look.divider) {
        layout->addWidget(new Separator(Separator::Look::control(), content));
    }

    auto* buttons = BoxLayouts::row(nullptr, {16, 12, 16, 12}, 10);
    m_cancel = new FilledButton(tr("Cancel"), FilledButton::Look::cancel(), content);
    m_submit = new FilledButton(look.submitText, FilledButton::Look::submit(), content);
    m_submit->setDisabledFillOpacity(look.disabledFillOpacity);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_submit, 1);
    layout->addLayout(buttons);
    setContent(content);

    connect(m_cancel, &QPushButton::clicked, this, &HabitSheet::dismiss);
    connect(m_submit, &QPushButton::clicked, this, &HabitSheet::submit);
    connect(m_form, &HabitFormView::formChanged, this, &HabitSheet::updateSubmit);
    // This runs once so the button starts disabled when the starting name is empty.
    updateSubmit();
}

void HabitSheet::submit()
{
    // Submit can also come from keyPressEvent, so this check holds that path to the button's
    // enabled state.
    if (!m_submit->isEnabled()) {
        return;
    }
    m_failure->hide();
    write(m_form->form());
}

void HabitSheet::showFailure(const QString& message)
{
    m_failure->setText(message);
    m_failure->show();
}

void HabitSheet::dismiss()
{
    // Without a dismiss callback, dismiss does nothing.
    if (m_dismissPanel) {
        m_dismissPanel();
    }
}

void HabitSheet::keyPressEvent(QKeyEvent* event)
{
    if (!handleFormKey(
            event, m_submit, [this] { dismiss(); }, [this] { submit(); })) {
        // Keys that the form handler leaves alone go on to the frame.
        SidePanelFrame::keyPressEvent(event);
    }
}

void HabitSheet::updateSubmit()
{
    m_submit->setEnabled(m_form->form().canSubmit());
}

} // namespace lirn
