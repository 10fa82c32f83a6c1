#pragma once

#include "ui/components/SidePanelFrame.h"
#include "ui/habits/HabitFormView.h"

#include <functional>

namespace lirn {

class FilledButton;
class StyledLabel;

// What the create and edit panels share: the header, the form in a scroll area, a line for a
// failed write, and Cancel beside the panel's own button. Escape cancels; Return submits while
// the name holds more than white space. A failed write keeps the panel open and says so.
class HabitSheet : public SidePanelFrame
{
    Q_OBJECT

public:
    struct Look
    {
        QString title;
        HabitFormView::Kind kind = HabitFormView::Kind::create;
        QString submitText;
        // The submit button's fill while it is disabled.
        qreal disabledFillOpacity = 1;
        // A divider over the buttons.
        bool divider = false;
    };

    HabitSheet(const Look& look, const HabitForm& initial, std::function<void()> dismissPanel,
               QWidget* parent = nullptr);

    HabitFormView* formView() const { return m_form; }
    FilledButton* cancelButton() const { return m_cancel; }
    FilledButton* submitButton() const { return m_submit; }
    StyledLabel* failureLabel() const { return m_failure; }

    // The submit button's action; nothing while it is disabled.
    void submit();

protected:
    // Writes the form: closes or moves on when the write worked, else calls showFailure.
    virtual void write(const HabitForm& form) = 0;
    void showFailure(const QString& message);
    void dismiss();

    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateSubmit();

    std::function<void()> m_dismissPanel;
    HabitFormView* m_form = nullptr;
    StyledLabel* m_failure = nullptr;
    FilledButton* m_cancel = nullptr;
    FilledButton* m_submit = nullptr;
};

} // namespace lirn
