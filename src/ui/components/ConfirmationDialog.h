#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QDialogButtonBox;

namespace lirn {

class FilledButton;
class StyledLabel;

// Asks before something cannot be undone: a bold title, the message as plain text at a width that
// reads well, and two buttons. Cancel is the default (Return) and what Escape does; the destructive
// button is drawn in the alert red so it never looks like Cancel.
class ConfirmationDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMessageWidth = 340;

    ConfirmationDialog(const QString& title, const QString& message, const QString& destructiveText,
                       QWidget* parent = nullptr);

    // A view's one confirmation, kept in current: the one on screen while it waits for an answer,
    // else a new one, not yet shown, that deletes itself when it closes (an older one that was never
    // shown goes at once). Its destructive button runs onConfirmed.
    static ConfirmationDialog* reuseOrBuild(QPointer<ConfirmationDialog>& current, const QString& title,
                                            const QString& message, const QString& destructiveText,
                                            QWidget* parent, const std::function<void()>& onConfirmed);

    QString title() const;
    QString message() const;
    StyledLabel* titleLabel() const { return m_title; }
    StyledLabel* messageLabel() const { return m_message; }
    QDialogButtonBox* buttons() const { return m_buttons; }
    FilledButton* cancelButton() const { return m_cancel; }
    FilledButton* destructiveButton() const { return m_destructive; }

signals:
    // The destructive button was chosen (the dialog closes first).
    void confirmed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledLabel* m_title = nullptr;
    StyledLabel* m_message = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    FilledButton* m_cancel = nullptr;
    FilledButton* m_destructive = nullptr;
};

} // namespace lirn
