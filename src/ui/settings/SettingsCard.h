#pragma once

#include <QPainterPath>
#include <QWidget>

class QVBoxLayout;

namespace lirn {

// The rounded card of a settings section: its rows stacked without spacing on the card fill,
// a separator between two rows, and the 1 px outline drawn over them.
class SettingsCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kCornerRadius = 12;
    // Of the line between two rows, at both ends.
    static constexpr int kRowDividerInset = 16;

    explicit SettingsCard(const QList<QWidget*>& rows, QWidget* parent = nullptr);

    // The card's rounded rectangle in its own coordinates; rows trim their fills to it.
    QPainterPath outline() const;
    QList<QWidget*> rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QWidget*> m_rows;
};

// A settings section: its title in the section style above its card.
class SettingsSection : public QWidget
{
    Q_OBJECT

public:
    SettingsSection(const QString& title, const QList<QWidget*>& rows, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    SettingsCard* card() const { return m_card; }

private:
    QString m_title;
    SettingsCard* m_card;
};

} // namespace lirn
