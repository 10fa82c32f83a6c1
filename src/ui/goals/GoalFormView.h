#pragma once

#include "ui/goals/GoalFormInput.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace lirn {

class CustomDatePicker;
class GoalColorSwatch;

// The fields the add- and edit-goal panels share, top to bottom: title, a description always
// three lines tall, the seven colour swatches and the due date without a time. It keeps what the
// user entered in input(); no key in it submits the form.
class GoalFormView : public QWidget
{
    Q_OBJECT

public:
    explicit GoalFormView(const GoalFormInput& initial, QWidget* parent = nullptr);

    const GoalFormInput& input() const { return m_input; }

    // A labelled block of the form: the label (caption, semibold, label grey) over the control.
    static QWidget* fieldBlock(const QString& label, QWidget* control);
    // Appends a block under the four fields.
    void addBlock(QWidget* block);

    QLineEdit* titleField() const { return m_title; }
    QPlainTextEdit* descriptionField() const { return m_description; }
    const QList<GoalColorSwatch*>& swatches() const { return m_swatches; }
    CustomDatePicker* datePicker() const { return m_datePicker; }

    // Chooses a colour as a click on its swatch does.
    void chooseColor(const QString& hex);

signals:
    void inputChanged();

private:
    QWidget* buildTitleBlock();
    QWidget* buildDescriptionBlock();
    QWidget* buildColorBlock();
    QWidget* buildDueDateBlock();

    GoalFormInput m_input;
    QVBoxLayout* m_layout = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QList<GoalColorSwatch*> m_swatches;
    CustomDatePicker* m_datePicker = nullptr;
};

} // namespace lirn
