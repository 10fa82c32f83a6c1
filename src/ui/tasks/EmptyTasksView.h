#pragma once

#include <QWidget>

namespace lirn {

// The tasks section's one grey line when no task matches: a symbol and a text, centred.
class EmptyTasksView : public QWidget
{
    Q_OBJECT

public:
    struct Content
    {
        QString symbol;
        QString text;

        bool operator==(const Content&) const = default;
    };

    static Content contentFor(bool hasDateFilter, bool showCompleted);

    EmptyTasksView(bool hasDateFilter, bool showCompleted, QWidget* parent = nullptr);

    void setState(bool hasDateFilter, bool showCompleted);
    const Content& content() const { return m_content; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Content m_content;
};

} // namespace lirn
