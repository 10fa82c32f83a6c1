#pragma once

#include <QWidget>

namespace lirn {

class StyledLabel;
class SymbolView;

// What a card shows when it has nothing to show: a faint symbol over a centred message, with
// room above and below, across the card's width.
class AnalyticsEmptyState : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kVerticalPadding = 24;

    AnalyticsEmptyState(const QString& icon, const QString& message, QWidget* parent = nullptr);

    SymbolView* iconTile() const { return m_icon; }
    StyledLabel* messageLabel() const { return m_message; }
    QString message() const;

private:
    SymbolView* m_icon;
    StyledLabel* m_message;
};

} // namespace lirn
