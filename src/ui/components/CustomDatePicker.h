#pragma once

#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>

#include <optional>

namespace lirn {

class FilledButton;
class DatePickerPopover;

// The input for an optional date, with or without a time of day: a rounded field with a calendar
// icon and the date (or the placeholder), a "Clear" chip while a date is set, and a popup with the
// month grid that opens and closes on a click.
//
// The owner keeps the value: it sets it with setDate, and dateChanged reports the picker's own
// writes, which happen only on Clear, on a picked day and on a change of the time of a set value.
// A value at 00:00 counts as a date without a time.
class CustomDatePicker : public QAbstractButton
{
    Q_OBJECT

public:
    CustomDatePicker(const std::optional<QDateTime>& date, bool showTime, const QString& placeholder,
                     QWidget* parent = nullptr);

    // "Mar 5, 2026", or "Mar 5, 2026 at 3:07 PM" with a time that is not 00:00 when showTime.
    static QString formattedDate(const QDateTime& date, bool showTime);

    const std::optional<QDateTime>& date() const { return m_date; }
    // The owner's write: shown at once, not reported back.
    void setDate(const std::optional<QDateTime>& date);

    bool isPresented() const { return m_popover != nullptr; }
    DatePickerPopover* popover() const { return m_popover; }
    FilledButton* clearChip() const { return m_clear; }
    // What the field says: the date or the placeholder.
    QString shownText() const;

    void togglePopover();
    void closePopover();
    void clearDate();

    QSize sizeHint() const override;

signals:
    void dateChanged(const std::optional<QDateTime>& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void write(const std::optional<QDateTime>& date);
    void placeClearChip();

    std::optional<QDateTime> m_date;
    bool m_showTime;
    QString m_placeholder;
    QPointer<DatePickerPopover> m_popover;
    FilledButton* m_clear = nullptr;
};

} // namespace lirn
