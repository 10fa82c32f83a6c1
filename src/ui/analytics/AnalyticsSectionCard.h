#pragma once

#include "model/AdaptiveColor.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace lirn {

class AnalyticsStore;
class StyledLabel;
class SymbolView;

// The frame every analytics card shares: a rounded card-background tile with a tinted symbol and
// the title over the card's own content, all at the leading edge, spanning the column's width.
// Cards rebuild their content with setContent when their figures change.
class AnalyticsSectionCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPadding = 14;
    static constexpr int kSpacing = 14;
    static constexpr qreal kCornerRadius = 12;

    AnalyticsSectionCard(const QString& title, const QString& icon, const AdaptiveColor& iconColor,
                         QWidget* parent = nullptr);

    QString title() const;
    SymbolView* iconTile() const { return m_icon; }
    StyledLabel* titleLabel() const { return m_title; }

    // Replaces the content under the header with these widgets, one under the other with the
    // card's spacing; the previous content is deleted.
    void setContent(const QList<QWidget*>& blocks);
    void setContent(QWidget* content) { setContent(QList<QWidget*>{content}); }
    const QList<QWidget*>& content() const { return m_content; }

    QColor backgroundColor() const;

    // Lets the content reach into the card's right padding by that many px, for content that keeps
    // a scroll bar's strip free at its right: its text and charts still end where every card's do.
    void lendRightPadding(int px);

protected:
    // Shows the figures now and again after each load the store completes (none without a store).
    void refreshNowAndOnLoad(AnalyticsStore* store, const std::function<void()>& refresh);
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_column;
    QHBoxLayout* m_header;
    SymbolView* m_icon;
    StyledLabel* m_title;
    QList<QWidget*> m_content;
};

} // namespace lirn
