#pragma once

#include "ui/components/ViewContext.h"

namespace lirn {

class UserSession;

// A view context holding the session's stores, as the root view hands them down; the window
// services, the quit and the panel actions are the caller's to add.
ViewContext sessionViewContext(UserSession& session);

} // namespace lirn
