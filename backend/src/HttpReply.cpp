#include "HttpReply.h"

#include <QJsonDocument>

namespace lirn::backend {

void HttpReply::setHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}

void HttpReply::addHeader(const QByteArray& name, const QByteArray& value)
{
    headers.append({name, value});
}

QByteArray HttpReply::header(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return header.second;
        }
    }
    return {};
}

HttpReply HttpReply::json(int status, const QJsonObject& object)
{
    return jsonText(status, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

HttpReply HttpReply::jsonText(int status, QByteArray text)
{
    HttpReply reply{status, {}, std::move(text)};
    reply.setHeader("Content-Type", "application/json; charset=utf-8");
    return reply;
}

HttpReply HttpReply::empty(int status)
{
    return HttpReply{status, {}, {}};
}

HttpReply HttpReply::html(int status, const QString& page)
{
    HttpReply reply{status, {}, page.toUtf8()};
    reply.setHeader("Content-Type", "text/html; charset=utf-8");
    reply.setHeader("Cache-Control", "no-store");
    reply.setHeader("X-Frame-Options", "DENY");
    reply.setHeader("Referrer-Policy", "no-referrer");
    return reply;
}

HttpReply HttpReply::redirect(int status, const QUrl& location, const QString& page)
{
    HttpReply reply = html(status, page);
    reply.setHeader("Location", location.toEncoded());
    return reply;
}

HttpReply HttpReply::gatewayError(int status, const QString& message, const QString& hint)
{
    QJsonObject body{{QStringLiteral("message"), message}};
    if (!hint.isEmpty()) {
        body.insert(QStringLiteral("hint"), hint);
    }
    return json(status, body);
}

} // namespace lirn::backend
