#include "ui/components/ConfirmationDialog.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kPadding = 20;
constexpr int kSpacing = 8;
constexpr int kButtonGap = 16;

TextStyle buttonStyle(const AdaptiveColor& color)
{
    return TextStyles::plain(14, QFont::Bold).withColor(color);
}

} // namespace

ConfirmationDialog::ConfirmationDialog(const QString& title, const QString& message,
                                       const QString& destructiveText, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);

    auto* layout = BoxLayouts::column(this, {kPadding, kPadding, kPadding, kPadding}, kSpacing);

    m_title = new StyledLabel(title, TextStyles::title3().withWeight(QFont::Bold), this);
    m_title->setElided(false);
    m_message = new StyledLabel(message, TextStyles::body().withColor(Theme::kSecondaryText), this);
    m_message->setElided(false);
    m_message->setFixedWidth(kMessageWidth);
    m_title->setFixedWidth(kMessageWidth);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addSpacing(kButtonGap - kSpacing);

    m_cancel = new FilledButton(tr("Cancel"), buttonStyle(Theme::kPrimaryText), Theme::kControlFill, this);
    // On the alert red: white on the platform's own red falls short of 4.5:1.
    m_destructive = new FilledButton(destructiveText, buttonStyle(Theme::kWhite), Theme::kDangerRed, this);
    m_buttons = new QDialogButtonBox(this);
    m_buttons->addButton(m_destructive, QDialogButtonBox::DestructiveRole);
    m_buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    layout->addWidget(m_buttons);

    // Return must never delete by accident: only Cancel answers it.
    m_destructive->setAutoDefault(false);
    m_cancel->setAutoDefault(true);
    m_cancel->setDefault(true);
    m_cancel->setFocus();

    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_destructive, &QAbstractButton::clicked, this, [this] {
        accept();
        emit confirmed();
    });
    Theme::repaintOnAppearanceChange(this);
}

ConfirmationDialog* ConfirmationDialog::reuseOrBuild(QPointer<ConfirmationDialog>& current,
                                                     const QString& title, const QString& message,
                                                     const QString& destructiveText, QWidget* parent,
                                                     const std::function<void()>& onConfirmed)
{
    if (current && current->isVisible()) {
        return current;
    }
    delete current.data();
    current = new ConfirmationDialog(title, message, destructiveText, parent);
    current->setAttribute(Qt::WA_DeleteOnClose);
    connect(current, &ConfirmationDialog::confirmed, parent, onConfirmed);
    return current;
}

QString ConfirmationDialog::title() const
{
    return m_title->fullText();
}

QString ConfirmationDialog::message() const
{
    return m_message->fullText();
}

void ConfirmationDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::resolve(Theme::kCardFill));
}

} // namespace lirn
