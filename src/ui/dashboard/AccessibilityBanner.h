#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace lirn {

class StyledLabel;

// The small amber notice at the top of the main column while the panel's shortcut cannot work
// system-wide, with a way to the settings and a close button.
class AccessibilityBanner : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal reveal READ reveal WRITE setReveal)

public:
    // Why the shortcut is not system-wide.
    enum class Reason
    {
        none,
        // The key grab sees the keyboard only while one of our windows has it.
        wayland,
        // Another program holds the combination.
        taken,
    };

    // wayland: the session; grabRunning: the system-wide grab is in place; refused: the last
    // attempt to start it was turned down because another program holds the keys.
    static Reason reasonFor(bool wayland, bool grabRunning, bool refused);
    // The banner's text for the current shortcut's display text ("Super+\").
    static QString textFor(Reason reason, const QString& shortcut);

    AccessibilityBanner(std::function<void()> onOpenSettings, std::function<void()> onDismiss,
                        QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    QAbstractButton* openSettingsButton() const { return m_openSettings; }
    QAbstractButton* closeButton() const { return m_close; }

    // 0 gone, 1 shown: its height share and opacity as it slides in from the top.
    qreal reveal() const { return m_reveal; }
    void setReveal(qreal reveal);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledLabel* m_text;
    QAbstractButton* m_openSettings;
    QAbstractButton* m_close;
    qreal m_reveal = 1;
};

} // namespace lirn
