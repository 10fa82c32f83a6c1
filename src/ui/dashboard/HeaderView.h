#pragma once

#include "ui/components/ViewContext.h"

#include <QWidget>

#include <functional>

namespace lirn {

class IconButton;
class StyledLabel;

// The dashboard's top line: "Lirn" over today's date, and the analytics, settings and quit
// buttons. The date follows the day change.
class HeaderView : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> onSettings = [] {};
        std::function<void()> onAnalytics = [] {};
        std::function<void()> onQuit = [] {};
    };

    HeaderView(const ViewContext& context, Actions actions, QWidget* parent = nullptr);

    // The row of icon buttons, which the controls tip points at.
    QWidget* tipAnchor() const { return m_buttons; }
    IconButton* analyticsButton() const { return m_analytics; }
    IconButton* settingsButton() const { return m_settings; }
    IconButton* quitButton() const { return m_quit; }
    QString dateText() const;

    // Today's date as the header shows it: "Monday, January 5".
    static QString todayText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshDate();

    StyledLabel* m_date = nullptr;
    QWidget* m_buttons = nullptr;
    IconButton* m_analytics = nullptr;
    IconButton* m_settings = nullptr;
    IconButton* m_quit = nullptr;
};

} // namespace lirn
