#pragma once

#include "sync/SupabaseSession.h"

#include <optional>

namespace lirn {

struct HttpResponse;

// How a refresh of the session ended. Only a server that refuses the refresh token ends the
// session; an unreachable or failing server leaves it to be tried again later.
struct RefreshResult
{
    enum class Outcome
    {
        Refreshed,   // a 2xx answer carrying a session
        Rejected,    // the server refused the refresh token (400, 401, 403)
        Unavailable, // no answer, a server error, or an answer that is not a session
    };

    Outcome outcome = Outcome::Unavailable;
    std::optional<SupabaseSession> session; // set when Refreshed

    static RefreshResult fromResponse(const HttpResponse& response);
    static RefreshResult unavailable() { return {}; }
};

} // namespace lirn
