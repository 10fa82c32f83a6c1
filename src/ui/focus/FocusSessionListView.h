#pragma once

#include "model/FocusSession.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace lirn {

class FocusSessionRowView;

// The scrolling card of session rows, hairlines between them, at most 240 high. Rows are made as
// they scroll into view, so a long history costs only what shows.
class FocusSessionListView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxHeight = 240;
    static constexpr qreal kCornerRadius = 10;
    static constexpr int kSeparatorInset = 16;

    explicit FocusSessionListView(std::function<void(const FocusSession&)> showDetail,
                                  QWidget* parent = nullptr);

    // showsDays: the rows name the day of a session that did not start today (the list holds
    // sessions of many days).
    void setSessions(QList<FocusSession> sessions, bool showsDays = false);
    const QList<FocusSession>& sessions() const { return m_sessions; }
    // The row of the session at index once it has been made; null before it scrolled into view.
    FocusSessionRowView* rowAt(int index) const { return m_rows.value(index); }
    int madeRowCount() const { return int(m_rows.size()); }
    // The vertical offsets of the hairlines, in the scrolled content.
    QList<int> separatorOffsets() const;
    QScrollArea* scrollArea() const { return m_scroll; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int contentHeight() const;
    void makeVisibleRows();
    void paintSeparators(QWidget* content, const QRect& exposed) const;

    std::function<void(const FocusSession&)> m_showDetail;
    QList<FocusSession> m_sessions;
    bool m_showsDays = false;
    QHash<int, FocusSessionRowView*> m_rows;
    QWidget* m_content;
    QScrollArea* m_scroll;
    int m_rowHeight;
};

} // namespace lirn
