#include "WebPage.h"

namespace lirn::backend {

QString WebPage::document(const QString& title, const QString& body)
{
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, "
               "initial-scale=1\"><title>%1</title><style>"
               "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
               "background:#09090b;color:#fafafa;font:14px system-ui,sans-serif}"
               "main{width:320px;padding:24px;background:#18181b;border:1px solid #27272a;border-radius:12px}"
               "h1{margin:0 0 6px;font:bold 22px ui-monospace,monospace;text-align:center}"
               ".sub,.note{color:#8c8c94;text-align:center}.note{font-size:11px}.error{color:#f87171}"
               "a{color:#4ade80}nav{margin-top:16px;font-size:12px;text-align:center}nav a{margin:0 4px}"
               "label{display:block;margin:12px 0 4px}input{display:block;box-sizing:border-box;width:100%;"
               "margin-top:4px;padding:8px;border-radius:6px;border:1px solid "
               "#3f3f46;background:#09090b;color:inherit}"
               "button,.button{display:block;box-sizing:border-box;width:100%;margin-top:16px;padding:10px;"
               "border:0;border-radius:8px;background:#22c55e;color:#fff;font-weight:600;text-align:center;"
               "text-decoration:none;cursor:pointer}"
               "</style></head><body><main>%2</main></body></html>")
        .arg(title.toHtmlEscaped(), body);
}

HttpReply WebPage::page(int status, const QString& title, const QString& body)
{
    return HttpReply::html(status,
                           document(title, QStringLiteral("<h1>%1</h1>").arg(title.toHtmlEscaped()) + body));
}

} // namespace lirn::backend
