#pragma once

#include "ui/settings/OnboardingStep.h"

#include <QWidget>

class QLabel;

namespace lirn {

class FilledButton;
class StyledLabel;

// The views of the explainer's steps.
class OnboardingStepViews
{
public:
    // The icon on a rounded tile of its colour.
    static QWidget* iconTile(const QString& icon, const AdaptiveColor& color, QWidget* parent = nullptr);
    // Icon, title and body in the vertical middle.
    static QWidget* simpleStep(const OnboardingStep& step);
    // The daily score and the momentum states, in a column that scrolls when the panel is short.
    static QWidget* momentumStep();
};

// The step that asks for the global shortcut: its text with the shortcut in bold, the message when
// access was not found, and the two buttons.
class AccessibilityStepView : public QWidget
{
    Q_OBJECT

public:
    // shortcut: the shortcut's text, shown in bold.
    explicit AccessibilityStepView(const QString& shortcut, QWidget* parent = nullptr);

    static QString bodyHtml(const QString& shortcut);

    void setDeniedShown(bool shown);
    bool isDeniedShown() const { return m_deniedShown; }
    // Shows why nothing needs granting here.
    void showNote();

    QWidget* deniedMessage() const;
    QWidget* note() const;
    FilledButton* openSettingsButton() const { return m_openSettings; }
    FilledButton* grantedButton() const { return m_granted; }
    QString bodyText() const;

signals:
    void openSettingsClicked();
    void grantedClicked();

private:
    bool m_deniedShown = false;
    QLabel* m_body;
    StyledLabel* m_denied;
    StyledLabel* m_note;
    FilledButton* m_openSettings;
    FilledButton* m_granted;
};

} // namespace lirn
