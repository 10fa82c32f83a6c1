#include "sync/SupabaseAPIError.h"

#include <QStringDecoder>

namespace lirn {

SupabaseAPIError::SupabaseAPIError(Kind kind, int status, QString text)
    : m_kind(kind)
    , m_status(status)
    , m_body(std::move(text))
{}

SupabaseAPIError SupabaseAPIError::httpError(int status, const QByteArray& body)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(body);
    if (decoder.hasError()) {
        text.clear();
    }
    return {Kind::HttpError, status, text};
}

SupabaseAPIError SupabaseAPIError::badResponse()
{
    return {Kind::BadResponse, 0, QString()};
}

SupabaseAPIError SupabaseAPIError::transport(const QString& description)
{
    return {Kind::Transport, 0, description};
}

QString SupabaseAPIError::errorDescription() const
{
    switch (m_kind) {
    case Kind::HttpError:
        return QStringLiteral("HTTP %1: %2").arg(m_status).arg(m_body);
    case Kind::BadResponse:
        return QStringLiteral("Invalid response from Supabase");
    case Kind::Transport:
        break;
    }
    return m_body;
}

} // namespace lirn
