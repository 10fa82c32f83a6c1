#include "sync/RefreshResult.h"

#include "sync/HttpClient.h"

namespace lirn {

RefreshResult RefreshResult::fromResponse(const HttpResponse& response)
{
    if (response.isSuccess()) {
        if (auto session = SupabaseSession::fromJsonBytes(response.body)) {
            return {Outcome::Refreshed, std::move(session)};
        }
        return unavailable();
    }
    if (response.received && (response.status == 400 || response.status == 401 || response.status == 403)) {
        return {Outcome::Rejected, std::nullopt};
    }
    return unavailable();
}

} // namespace lirn
