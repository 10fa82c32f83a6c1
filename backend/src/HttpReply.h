#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace lirn::backend {

// One HTTP answer: status, headers and body.
struct HttpReply
{
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    void setHeader(const QByteArray& name, const QByteArray& value);
    // Another header of a name that may repeat (Set-Cookie).
    void addHeader(const QByteArray& name, const QByteArray& value);
    QByteArray header(const QByteArray& name) const;

    static HttpReply json(int status, const QJsonObject& object);
    // A body that already is JSON text (as PostgreSQL produced it).
    static HttpReply jsonText(int status, QByteArray text);
    static HttpReply empty(int status);
    // A page of this server: never cached, never framed, never sent as a referrer.
    static HttpReply html(int status, const QString& page);
    static HttpReply redirect(int status, const QUrl& location, const QString& page = {});
    // An answer of the server itself rather than of an API, shaped as the hosted gateway's:
    // {"message", "hint"}.
    static HttpReply gatewayError(int status, const QString& message, const QString& hint = {});
};

} // namespace lirn::backend
