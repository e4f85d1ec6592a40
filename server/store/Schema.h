#pragma once
// The tables of the service, as a list of migrations: migration N brings a database from schema
// version N-1 to N. Existing migrations never change; a new schema adds one at the end.

#include <string>
#include <vector>

#include "store/SqlDatabase.h"

namespace rc::cloud {

/// The statements of each migration in order, written for `dialect`.
std::vector<std::vector<std::string>> schemaMigrations(SqlDialect dialect);

}  // namespace rc::cloud
