#pragma once

#include "ui/habits/HabitForm.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace lirn {

class ColorOption;
class IconButton;
class StyledLabel;

// The fields of the create and edit panels: name, description, colour grid, daily minutes,
// weekly frequency and auto-complete. The create panel shows a caption under the last three and a
// switch; the edit panel plainer labels, no captions but the last, and a green check box.
class HabitFormView : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        create,
        edit,
    };

    HabitFormView(Kind kind, const HabitForm& initial, QWidget* parent = nullptr);

    const HabitForm& form() const { return m_form; }

    QLineEdit* nameField() const { return m_name; }
    QPlainTextEdit* descriptionField() const { return m_description; }
    const QList<ColorOption*>& colorOptions() const { return m_colors; }
    QLineEdit* minutesField() const { return m_minutes; }
    StyledLabel* frequencyLabel() const { return m_frequencyLabel; }
    IconButton* fewerDaysButton() const { return m_fewerDays; }
    IconButton* moreDaysButton() const { return m_moreDays; }
    QAbstractButton* autoCompleteToggle() const { return m_autoComplete; }

    void selectColor(HabitColor color);
    void setWeeklyFrequency(qint64 days);

signals:
    // Any field changed the form.
    void formChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addSection(QVBoxLayout* layout, const QString& label, QWidget* control);
    QWidget* buildColorGrid();
    QWidget* buildMinutesRow();
    QWidget* buildFrequencyStepper();
    QWidget* withCaption(QWidget* control, const QString& caption);
    void stepWeeklyFrequency(int step);
    void fitDescriptionHeight();
    void readMinutes(const QString& text);
    // Return in the minutes field: at least 1, written back in the locale's digits.
    void submitMinutes();

    Kind m_kind;
    HabitForm m_form;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QList<ColorOption*> m_colors;
    QLineEdit* m_minutes = nullptr;
    StyledLabel* m_frequencyLabel = nullptr;
    IconButton* m_fewerDays = nullptr;
    IconButton* m_moreDays = nullptr;
    QAbstractButton* m_autoComplete = nullptr;
};

} // namespace lirn
