#include "UrlEncodedForm.h"

namespace lirn::backend {

namespace {

QString decode(QByteArray part)
{
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

} // namespace

UrlEncodedForm UrlEncodedForm::parse(const QByteArray& encoded)
{
    UrlEncodedForm form;
    for (const QByteArray& pair : encoded.split('&')) {
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0) {
            form.m_items.append({decode(pair), QString()});
        } else {
            form.m_items.append({decode(pair.left(equals)), decode(pair.mid(equals + 1))});
        }
    }
    return form;
}

UrlEncodedForm UrlEncodedForm::ofQuery(const QUrl& url)
{
    return parse(url.query(QUrl::FullyEncoded).toUtf8());
}

std::optional<QString> UrlEncodedForm::value(const QString& name) const
{
    for (const Item& item : m_items) {
        if (item.first == name) {
            return item.second;
        }
    }
    return std::nullopt;
}

QString UrlEncodedForm::valueOr(const QString& name, const QString& fallback) const
{
    return value(name).value_or(fallback);
}

} // namespace lirn::backend
