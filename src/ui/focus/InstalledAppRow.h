#pragma once

#include "platform/InstalledApp.h"

#include <QAbstractButton>
#include <QIcon>
#include <QWidget>

namespace lirn {

// One application of the app picker: its icon, its name and a circle that is ticked while the
// application is picked (on the green tint). The whole row picks and unpicks.
class InstalledAppRow : public QAbstractButton
{
    Q_OBJECT

public:
    static int rowHeight();

    explicit InstalledAppRow(const platform::InstalledApp& app, QWidget* parent = nullptr);

    const platform::InstalledApp& app() const { return m_app; }
    bool isPicked() const { return m_picked; }
    void setPicked(bool picked);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::InstalledApp m_app;
    bool m_picked = false;
    // Resolved at the first paint: a scan lists hundreds of applications.
    QIcon m_icon;
    bool m_iconLoaded = false;
};

// A category's header in the app picker: its name in small capitals on the opaque list fill.
class InstalledAppHeader : public QWidget
{
    Q_OBJECT

public:
    static int headerHeight();

    explicit InstalledAppHeader(const QString& category, QWidget* parent = nullptr);

    const QString& category() const { return m_category; }
    void setCategory(const QString& category);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_category;
};

} // namespace lirn
