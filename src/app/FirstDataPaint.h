#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace lirn {

class AuthManager;
class LirnPanel;

// Marks the moment a signed-in user first sees their own data: the first time the panel has
// painted the content built for a signed-in session, one log line with the time since the
// process started. The start-up benchmark reads that line.
class FirstDataPaint : public QObject
{
public:
    FirstDataPaint(LirnPanel& panel, AuthManager& auth, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchSignedInContent();
    void stamp();

    LirnPanel& m_panel;
    AuthManager& m_auth;
    QPointer<QWidget> m_watched;
    bool m_stamped = false;
};

} // namespace lirn
