#include "HttpRequest.h"

namespace lirn::backend {

namespace {

HttpRequest::Method methodFromName(const QByteArray& name)
{
    using Method = HttpRequest::Method;
    static const QList<QPair<QByteArray, Method>> methods{
        {"GET", Method::Get},         {"HEAD", Method::Head},   {"POST", Method::Post},
        {"PUT", Method::Put},         {"PATCH", Method::Patch}, {"DELETE", Method::Delete},
        {"OPTIONS", Method::Options},
    };
    for (const auto& [text, method] : methods) {
        if (name == text) {
            return method;
        }
    }
    return Method::Other;
}

} // namespace

HttpRequest::HttpRequest(const QByteArray& method, const QByteArray& target, QHostAddress peer)
    : m_method(methodFromName(method))
    , m_methodName(method)
    , m_url(QUrl::fromEncoded(target))
    , m_peer(std::move(peer))
{}

void HttpRequest::addHeader(const QByteArray& name, const QByteArray& value)
{
    m_headers.append({name, value});
}

QByteArray HttpRequest::value(const QByteArray& name) const
{
    for (const auto& [headerName, headerValue] : m_headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0) {
            return headerValue;
        }
    }
    return {};
}

} // namespace lirn::backend
