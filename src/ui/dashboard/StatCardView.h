#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace lirn {

class StyledLabel;

// A figure card: a small title over a large value, with an optional subtitle on the value's line.
class StatCardView : public QWidget
{
    Q_OBJECT

public:
    StatCardView(const QString& title, const QString& value, const std::optional<QString>& subtitle,
                 QWidget* parent = nullptr);

    QString title() const;
    QString value() const;
    void setValue(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledLabel* m_title;
    StyledLabel* m_value;
};

} // namespace lirn
