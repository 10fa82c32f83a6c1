#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace lirn::backend {

// One HTTP request as the handlers see it: method, URL (path and encoded query), headers, body
// and the client's address.
class HttpRequest
{
public:
    enum class Method
    {
        Get,
        Head,
        Post,
        Put,
        Patch,
        Delete,
        Options,
        Other
    };

    HttpRequest() = default;
    HttpRequest(const QByteArray& method, const QByteArray& target, QHostAddress peer);

    Method method() const { return m_method; }
    const QByteArray& methodName() const { return m_methodName; }
    const QUrl& url() const { return m_url; }
    const QHostAddress& peer() const { return m_peer; }

    void addHeader(const QByteArray& name, const QByteArray& value);
    // The first header of that name (names compare without case); empty when absent.
    QByteArray value(const QByteArray& name) const;

    const QByteArray& body() const { return m_body; }
    QByteArray& mutableBody() { return m_body; }

private:
    Method m_method = Method::Other;
    QByteArray m_methodName;
    QUrl m_url;
    QHostAddress m_peer;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
};

} // namespace lirn::backend
