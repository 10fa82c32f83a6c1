#pragma once

#include "ui/components/RoundedFill.h"
#include "ui/focus/InstalledAppGrouping.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace lirn {

class InstalledAppHeader;
class InstalledAppRow;

// The app picker's 180 px list: a header per category that stays pinned at the top while its rows
// scroll under it, and a row per application that picks or unpicks it. The rows are made once per
// scan and kept by bundle id; a new search only shows, hides and moves them.
class InstalledAppPickerList : public RoundedFill
{
    Q_OBJECT

public:
    static constexpr int kHeight = 180;
    static constexpr qreal kCornerRadius = 8;

    explicit InstalledAppPickerList(std::function<void(const QString&)> toggle, QWidget* parent = nullptr);

    // A new scan: the sort keys and the rows are made again.
    void setApps(const QList<platform::InstalledApp>& apps);
    void setSearch(const QString& search);
    void setPicks(const QSet<QString>& bundleIDs);

    // What shows, in order.
    const QList<InstalledAppSection>& sections() const { return m_sections; }
    // The applications of the current scan.
    const QList<platform::InstalledApp>& apps() const { return m_grouping.apps(); }
    // The row of an application of the current scan, shown or not.
    InstalledAppRow* rowFor(const QString& bundleID) const { return m_rows.value(bundleID); }
    // The category the pinned header names; empty when nothing shows.
    QString pinnedCategory() const;
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void placePinnedHeader();

    std::function<void(const QString&)> m_toggle;
    InstalledAppGrouping m_grouping;
    QString m_search;
    QSet<QString> m_picks;
    QList<InstalledAppSection> m_sections;
    // The top of each shown section's header in the content, in order.
    QList<int> m_sectionTops;
    QHash<QString, InstalledAppRow*> m_rows;
    QHash<QString, InstalledAppHeader*> m_headers;
    QWidget* m_content;
    QScrollArea* m_scroll;
    InstalledAppHeader* m_pinned;
};

} // namespace lirn
