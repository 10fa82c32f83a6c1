#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace lirn {

// One choice of the start sheet's habit link and app-group row, both in one look: a colour dot or
// a symbol, the title over an optional subtitle, and an optional bolt; on the green tint with a
// green border while chosen, on the control fill otherwise, rounded 8. The title is shown whole
// (the rows scroll sideways) as plain text; it is also the accessible name.
class ChoiceChip : public QAbstractButton
{
    Q_OBJECT

public:
    struct Content
    {
        QString title;
        std::optional<QString> subtitle;
        // A filled 8 px circle in front (a habit's colour).
        std::optional<QColor> dotColor;
        // A symbol in front (the group chips).
        QString symbol;
        // The amber bolt behind the title: the habit completes itself from focus time.
        bool showsBolt = false;
    };

    explicit ChoiceChip(const Content& content, QWidget* parent = nullptr);

    const Content& content() const { return m_content; }
    void setContent(const Content& content);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int leadingWidth() const;
    int textWidth() const;

    Content m_content;
    bool m_selected = false;
};

} // namespace lirn
