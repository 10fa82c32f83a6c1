#pragma once

#include <QByteArray>
#include <QString>

namespace lirn {

// Why a request to the backend's tables failed: an HTTP answer outside 2xx, an answer that is not
// what was asked for, or no answer at all (the transport's own failure and its text).
class SupabaseAPIError
{
public:
    enum class Kind
    {
        HttpError,
        BadResponse,
        Transport,
    };

    // The body is kept as UTF-8 text; a body that is not valid UTF-8 gives empty text.
    static SupabaseAPIError httpError(int status, const QByteArray& body);
    static SupabaseAPIError badResponse();
    static SupabaseAPIError transport(const QString& description);

    Kind kind() const { return m_kind; }
    // The HTTP status of an HttpError; 0 otherwise.
    int status() const { return m_status; }
    const QString& body() const { return m_body; }
    bool isHttpStatus(int status) const { return m_kind == Kind::HttpError && m_status == status; }

    // "HTTP 409: {…}", "Invalid response from Supabase" or the transport's text.
    QString errorDescription() const;

private:
    SupabaseAPIError(Kind kind, int status, QString text);

    Kind m_kind;
    int m_status = 0;
    QString m_body; // the response body (HttpError) or the transport's text (Transport)
};

} // namespace lirn
