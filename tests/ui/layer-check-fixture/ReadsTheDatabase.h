// Not compiled: a view that reaches past the stores, for the layer check to catch.
#pragma once

#include "database/DatabaseManager.h"
