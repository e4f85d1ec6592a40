#pragma once
// One libpq connection with its statements prepared once and reused by name.

#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "store/SqlConnection.h"

namespace rc::cloud {

class PostgresConnection final : public SqlConnection {
 public:
  /// Connects to `url` (a libpq connection URI); throws SqlError when it cannot.
  PostgresConnection(const std::string& url, const std::string& password);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  using SqlConnection::run;
  SqlRows run(std::string_view sql, const std::vector<SqlValue>& params) override;

  /// False once the link to the server is gone; the pool then drops this connection.
  bool isValid() const;

 private:
  const std::string& prepare(std::string_view sql, int paramCount);

  PGconn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> statementNames_;
};

}  // namespace rc::cloud
