#include "ui/dashboard/DashboardModeViews.h"

#include "core/Settings.h"
#include "shell/AppDelegate.h"
#include "sync/AuthManager.h"
#include "ui/components/AuthGateView.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/QuitButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr char kHasSeenAccessibilityExplainerKey[] = "hasSeenAccessibilityExplainer";

// A title, a line of text and one button, top-aligned in the panel.
QWidget* standIn(const QString& title, const QString& detail, const QString& action,
                 std::function<void()> onAction, QWidget* topRight = nullptr)
{
    auto* view = new QWidget();
    auto* layout = BoxLayouts::column(view, {28, 20, 16, 20}, 12);
    if (topRight) {
        layout->addWidget(topRight, 0, Qt::AlignRight);
    }
    layout->addWidget(new StyledLabel(title, TextStyles::title2().withWeight(QFont::Bold), view));
    auto* text = new StyledLabel(detail, TextStyles::callout().withColor(Theme::kSecondaryText), view);
    text->setElided(false);
    layout->addWidget(text);
    auto* button = new QPushButton(action, view);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, view, std::move(onAction));
    layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return view;
}

} // namespace

DashboardModeViews DashboardModeViews::stubs()
{
    DashboardModeViews views;
    views.explainer = [](const ViewContext& context, std::function<void()> onDismiss) {
        return standIn(
            QObject::tr("Welcome to Lirn"),
            QObject::tr("Goals, habits, tasks and focus sessions in one panel."), QObject::tr("Get started"),
            [onDismiss] {
                Settings& settings = Settings::instance();
                settings.setValue(QString::fromLatin1(kHasSeenAccessibilityExplainerKey), true);
                settings.setValue(QString::fromLatin1(AppDelegate::kHasSeenExplainerKey), true);
                if (onDismiss) {
                    onDismiss();
                }
            },
            new QuitButton(context.quit));
    };
    views.signInGate = [](const ViewContext& context) {
        return new AuthGateView(context.auth, context.quit);
    };
    views.settings = [](const ViewContext& context, std::function<void()> onBack) {
        auto* back = new QPushButton(QObject::tr("Back"));
        QObject::connect(back, &QPushButton::clicked, back, std::move(onBack));
        return standIn(
            QObject::tr("Settings"), QObject::tr("Signed in."), QObject::tr("Sign out"),
            [auth = context.auth] {
                if (auth) {
                    auth->signOut();
                }
            },
            back);
    };
    return views;
}

} // namespace lirn
